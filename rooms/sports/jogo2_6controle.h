// Sends the whack-a-mole's creature up at a random hole when the scene starts.
#pragma once

#include "platform/api.h"

class jogo2_6controle : public eng::Behaviour {
public:
    static float tempo;           // kept for the old routine below; nothing reads it
    eng::Ref<eng::Animator> anim;  // the creature's

    void start() override;

private:
    eng::Routine rand();  // never started
    int random = 0;
};
