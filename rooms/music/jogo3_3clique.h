// A string of the violins (scene "jogo3_3", objects "vio1" .. "vio7"): a finger landing on it
// plays its note and its animation.
#pragma once

#include "platform/api.h"

class jogo3_3clique : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;  // the note's player
    eng::Ref<eng::Animator> anim;    // "anim"

    void onOverlapBegin(eng::Collider2D& other) override;
};
