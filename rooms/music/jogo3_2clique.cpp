/*
 * Leads presses and overlaps through one gate, so that a tap raising both sounds the drum once.
 */
#include "rooms/music/jogo3_2clique.h"

void jogo3_2clique::start() { som = getComponent<eng::AudioSource>(); }

void jogo3_2clique::onPress() { tocar(); }

void jogo3_2clique::onOverlapBegin(eng::Collider2D&) { tocar(); }

void jogo3_2clique::tocar() {
    if (disparo.aceitar()) instrumento::tocar(*som, *anim);
}

ENG_BEHAVIOUR(jogo3_2clique, anim)
