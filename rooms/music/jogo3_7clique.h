// A bell of the agogo (scene "jogo3_7", objects "clique" for the upper bell, "clique2" for the
// lower): a finger landing on it rings it and swings that bell; grey while touched.
#pragma once

#include "platform/api.h"

class jogo3_7clique : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // the agogo's machine: "animcima", "animbaixo"

    void start() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

private:
    eng::Ref<eng::AudioSource> som;    // own
    eng::Ref<eng::SpriteRenderer> sr;  // own
};
