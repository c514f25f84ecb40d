// An eye button of the face builder (scene "jogo1_4"): "botaodireita" steps forward,
// "botaoesquerda" back.
#pragma once

#include "platform/api.h"

class orelhacliquejogo4 : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> trocar;  // the sound of "brinquedo4_1"
    eng::Ref<eng::Animator> olho;       // the eyes: triggers "olho1" .. "olho10"

    void start() override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> animacao;  // own: "normal" and "clique"
};
