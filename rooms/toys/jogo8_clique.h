// A number button of the toy phone (scene "jogo1_8": "botao1" .. "botao6"): rings the phone with
// its own tone.
#pragma once

#include "platform/api.h"

class jogo8_clique : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> telefone;   // the handset's state machine
    eng::Ref<eng::AudioSource> musica;  // the phone's voice, shared with the handset

    void start() override;
    void update() override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> clique;  // own: "normal" and "clique"
};
