// The seven-key instrument's type (scene "jogo3_8"): holds the voice the keys play and keeps
// the display's trigger of that voice set, so the display shows which one is chosen.
#pragma once

#include "platform/api.h"

class jogo3_8tipo : public eng::Behaviour {
public:
    static int tipo;  // 1 .. 3; every visit starts with 1

    void start() override;
    void update() override;

private:
    eng::Ref<eng::Animator> anim;  // own: triggers "tipo1" .. "tipo3"
};
