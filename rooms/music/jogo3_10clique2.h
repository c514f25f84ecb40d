// A part of the little band (scene "jogo3_10") whose animation is another object's, such as a
// cymbal's pad that clashes the pair above it: only a finger landing on it plays it.
#pragma once

#include "platform/api.h"

class jogo3_10clique2 : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // the animated object's: "anim"

    void start() override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    eng::Ref<eng::AudioSource> som;  // own
};
