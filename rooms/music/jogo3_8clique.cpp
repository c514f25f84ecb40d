#include "rooms/music/jogo3_8clique.h"

#include "rooms/common/instrumento.h"
#include "rooms/music/jogo3_8tipo.h"

// The pointer is only the first finger: a finger that lands while another rests on a key
// presses no button, so the button hears the fingers too. A tap heard both ways chooses the
// same voice twice.
void jogo3_8clique::update() {
    if (instrumento::dedoPousou(*this)) escolher();
}

void jogo3_8clique::onPress() { escolher(); }

void jogo3_8clique::escolher() {
    static const char* const botoes[3] = {"tipo1", "tipo2", "tipo3"};
    for (int i = 0; i < 3; ++i)
        if (name() == botoes[i]) jogo3_8tipo::tipo = i + 1;
}

ENG_BEHAVIOUR(jogo3_8clique)
