// A room button of the menu: plays its click and its transition, and opens the room once the
// transition has reached "fim".
#pragma once

#include "platform/api.h"

class cliquemenu : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // the transition: states "transicao" and "fim"
    bool vai = false;              // pressed
    eng::Ref<eng::AudioSource> fx;  // own click sound

    void start() override;
    void onPress() override;
    void update() override;
};
