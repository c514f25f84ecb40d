// A step button of the doll (scene "jogo4_8"): "troca_X+" and "troca_X-" move one of the doll's
// counters up or down; the eye-shadow buttons also bring the eye shadow back.
#pragma once

#include "platform/api.h"

class jogo4_8corpo : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;            // click
    eng::Ref<eng::SpriteRenderer> sombraolho;  // the doll's eye shadow

    void onPress() override;
};
