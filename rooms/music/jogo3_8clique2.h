// A key of the seven-key instrument (scene "jogo3_8", objects "tecla1" .. "tecla7"): a finger
// landing on it plays its note in the chosen voice and its animation.
#pragma once

#include "platform/api.h"

class jogo3_8clique2 : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;  // the key's note

    void start() override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    eng::Ref<eng::Animator> anim;  // own: "anim"
};
