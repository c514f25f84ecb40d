// A shaken or struck toy of the little band (scene "jogo3_10"): a finger or a tap sounds it and
// plays its own animation.
#pragma once

#include "platform/api.h"
#include "rooms/common/instrumento.h"

class jogo3_10clique : public eng::Behaviour {
public:
    void start() override;
    void onPress() override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    void tocar();

    eng::Ref<eng::AudioSource> som;  // own
    eng::Ref<eng::Animator> anim;    // own: "anim"
    instrumento::Disparo disparo;    // a mouse tap is a press and a marker: one sound
};
