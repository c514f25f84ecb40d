/*
 * Stores the voice in a static that the keys read when touched: "tipo2" stores 2.
 */
#include "rooms/music/jogo3_8clique.h"

#include "rooms/music/jogo3_8tipo.h"

void jogo3_8clique::onPress() {
    static const char* const botoes[3] = {"tipo1", "tipo2", "tipo3"};
    for (int i = 0; i < 3; ++i)
        if (name() == botoes[i]) jogo3_8tipo::tipo = i + 1;
}

ENG_BEHAVIOUR(jogo3_8clique)
