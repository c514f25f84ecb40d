// The speed lever of the toy train (scene "jogo1_10"): five positions from stopped (0) to
// fastest (4); a drag up or down moves it one position per press.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo10_velocidade : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> somtrem;  // the running sound
    eng::Ref<eng::Animator> trem;        // the train; its playback speed is the train's speed

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onOverlapBegin(eng::Collider2D&) override {}
    void onOverlapEnd(eng::Collider2D&) override {}
    void onContactBegin(const eng::Collision2D&) override {}

private:
    arrasto::Gesto gesto;  // the press point: `cliqueinicial`
    eng::Ref<eng::SpriteRenderer> sr;
    int velocidade = 0;
    bool cima = false;
    bool baixo = false;
};
