// The horn button of the toy train (scene "jogo1_10"): sounds the horn and shows a puff of smoke.
#pragma once

#include "platform/api.h"

class jogo10_buzina : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> fumaca;  // the puff, switched on by the horn

    void start() override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> anim;  // own: "normal" and "anim"
    eng::Ref<eng::AudioSource> buzina;
};
