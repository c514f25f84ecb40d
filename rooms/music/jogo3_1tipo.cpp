/*
 * Turns a press into the shared type number that the keys and the controller read in their
 * updates.
 */
#include "rooms/music/jogo3_1tipo.h"

#include "rooms/music/jogo3_1controle.h"

void jogo3_1tipo::onPress() {
    if (anim->currentStateName() != "desativo") return;
    static const char* const botoes[4] = {"tipo1", "tipo2", "tipo3", "tipo4"};
    // Types count from 1: "tipo3" is at index 2 and sets 3.
    for (int i = 0; i < 4; ++i)
        if (name() == botoes[i]) jogo3_1controle::tipo = i + 1;
}

ENG_BEHAVIOUR(jogo3_1tipo, anim)
