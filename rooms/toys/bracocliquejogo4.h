// A mouth button of the face builder (scene "jogo1_4"): "bocadireita" steps forward,
// "bocaesquerda" back.
#pragma once

#include "platform/api.h"

class bracocliquejogo4 : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> boca;      // the mouth: triggers "boca1" .. "boca10"
    eng::Ref<eng::AudioSource> trocar;  // the sound of "brinquedo4_1"

    void start() override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> animacao;  // own: "normal" and "clique"
};
