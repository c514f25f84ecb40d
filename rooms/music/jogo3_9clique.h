// A key of the saxophone (scene "jogo3_9", objects "tecla1" .. "tecla8"): a finger landing on
// it plays its note and its animation.
#pragma once

#include "platform/api.h"

class jogo3_9clique : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;  // the note's player

    void start() override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    eng::Ref<eng::Animator> anim;  // own: "anim"
};
