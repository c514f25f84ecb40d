/*
 * Leads presses and overlaps into tocar, where `disparo` decides whether each one may sound and
 * animate the toy.
 */
#include "rooms/music/jogo3_10clique.h"

void jogo3_10clique::start() {
    som = getComponent<eng::AudioSource>();
    anim = getComponent<eng::Animator>();
}

void jogo3_10clique::onPress() { tocar(); }

void jogo3_10clique::onOverlapBegin(eng::Collider2D&) { tocar(); }

void jogo3_10clique::tocar() {
    if (disparo.aceitar()) instrumento::tocar(*som, *anim);
}

ENG_BEHAVIOUR(jogo3_10clique)
