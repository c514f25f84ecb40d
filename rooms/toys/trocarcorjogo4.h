// A coloured part of the face builder (scene "jogo1_4"): starts in a random colour of twenty and
// takes a new one at every tap.
#pragma once

#include "platform/api.h"

class trocarcorjogo4 : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> trocar;  // the sound of "brinquedo4_0"

    static const eng::Color cores[20];  // colour 1 .. 20 at index 0 .. 19

    void start() override;
    void update() override;
    void onPress() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    int cor = 0;
};
