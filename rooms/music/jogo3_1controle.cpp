#include "rooms/music/jogo3_1controle.h"

ENG_CLASS_STATE(jogo3_1controle, tipo, 0)

void jogo3_1controle::start() { tipo = 1; }

// Playing a state that is already playing leaves it alone, so a button only changes when the
// type does.
void jogo3_1controle::update() {
    const eng::Ref<eng::Animator>* bts[4] = {&bt1, &bt2, &bt3, &bt4};
    for (int t = 1; t <= 4; ++t) {
        if (tipo != t) continue;
        for (int i = 0; i < 4; ++i) (*bts[i])->play(i + 1 == t ? "ativo" : "desativo");
    }
}

ENG_BEHAVIOUR(jogo3_1controle, bt1, bt2, bt3, bt4)
