#include "rooms/music/jogo3_1tipo.h"

#include "rooms/common/instrumento.h"
#include "rooms/music/jogo3_1controle.h"

// The pointer is only the first finger: a finger that lands while another rests on a key
// presses no button, so the button hears the fingers too. A tap heard both ways chooses the
// same type twice.
void jogo3_1tipo::update() {
    if (instrumento::dedoPousou(*this)) escolher();
}

void jogo3_1tipo::onPress() { escolher(); }

void jogo3_1tipo::escolher() {
    if (anim->currentStateName() != "desativo") return;
    static const char* const botoes[4] = {"tipo1", "tipo2", "tipo3", "tipo4"};
    for (int i = 0; i < 4; ++i)
        if (name() == botoes[i]) jogo3_1controle::tipo = i + 1;
}

ENG_BEHAVIOUR(jogo3_1tipo, anim)
