// A drum of the drum kit (scene "jogo3_2"): a finger or a tap sounds it and bounces it.
#pragma once

#include "platform/api.h"
#include "rooms/common/instrumento.h"

class jogo3_2clique : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // the drum's bounce: "anim"

    void start() override;
    void onPress() override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    void tocar();

    eng::Ref<eng::AudioSource> som;  // own
    instrumento::Disparo disparo;    // a mouse tap is a press and a marker: one sound
};
