// A car with an engine (scene "jogo4_7"): pushed left and right along its road while its engine
// sounds and its wheels turn; let go, the wheels and the engine stop.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo4_7drag : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> roda1;   // the wheels' turning, disabled at rest
    eng::Ref<eng::Animator> roda2;
    eng::Ref<eng::AudioSource> som;  // the car's player; its clip is set on press

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    arrasto::Gesto gesto;  // `inicio`: the press point (cliqueinicial)
};
