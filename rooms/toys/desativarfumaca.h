// The toy train's smoke (scene "jogo1_10"): put away once its own state machine says the puff is
// over ("acabou").
#pragma once

#include "platform/api.h"

class desativarfumaca : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> fumaca;

    void start() override;
    void update() override;

private:
    eng::Ref<eng::Animator> anim;
};
