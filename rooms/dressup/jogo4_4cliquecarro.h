// The car track's choice buttons (scene "jogo4_4"): "carro1" .. "carro3" choose the car,
// "pista1bt" and "pista2bt" the track; nothing changes while a car is running.
#pragma once

#include "platform/api.h"

class jogo4_4cliquecarro : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> carropista;  // the running car's animation, looked up every frame
    eng::Ref<eng::GameObject> pista1;    // the first track
    eng::Ref<eng::GameObject> pista2;    // the second track

    void update() override;
    void onPress() override;
};
