// A tap toy (scene "jogo1_7"): a tap plays its sound and its animation, once the last one is over.
#pragma once

#include "platform/api.h"

class cliquejogo7 : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;

    void start() override;
    void update() override {}
    void onPress() override;

private:
    eng::Ref<eng::Animator> anim;  // own: "normal" and "anim"
};
