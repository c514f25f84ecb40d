/*
 * Starts the creature's first rise by firing one random trigger.
 */
#include "rooms/sports/jogo2_6controle.h"

#include <string>

ENG_CLASS_STATE(jogo2_6controle, tempo, 0)

void jogo2_6controle::start() {
    random = eng::random::range(1, 5);
    // A draw of 3 fires "subir3".
    anim->setTrigger("subir" + std::to_string(random));
}

eng::Routine jogo2_6controle::rand() {
    tempo = 0;
    co_return;
}

ENG_BEHAVIOUR(jogo2_6controle, anim)
