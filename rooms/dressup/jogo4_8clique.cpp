#include "rooms/dressup/jogo4_8clique.h"

#include "rooms/dressup/jogo4_8controle.h"

void jogo4_8clique::start() { sr = getComponent<eng::SpriteRenderer>(); }

// The cheeks stay off until a cheeks button moves their counter off 0.
void jogo4_8clique::onPress() {
    sr->setSprite(nullptr);
    if (name() == "boneca_b1") jogo4_8controle::corbochecha = 0;
}

ENG_BEHAVIOUR(jogo4_8clique)
