// A triangle's striking place (scene "jogo3_4", objects "clique" .. "clique3"): a finger
// landing on it rings its triangle and swings it on the shared state machine.
#pragma once

#include "platform/api.h"

class jogo3_4clique : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // the triangles' machine: triggers "triangulo1" .. "triangulo3"

    void start() override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    eng::Ref<eng::AudioSource> som;  // own
};
