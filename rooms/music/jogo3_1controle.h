// The keyboard's type controller (scene "jogo3_1"): holds the instrument type the keys play and
// lights the chosen one of the four type buttons.
#pragma once

#include "platform/api.h"

class jogo3_1controle : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> bt1;  // the type buttons' state machines: "ativo" / "desativo"
    eng::Ref<eng::Animator> bt2;
    eng::Ref<eng::Animator> bt3;
    eng::Ref<eng::Animator> bt4;

    static int tipo;  // 1 .. 4; every visit starts with 1

    void start() override;
    void update() override;
};
