#include "rooms/music/jogo3_6clique.h"

#include "rooms/common/instrumento.h"

void jogo3_6clique::start() {
    sr = getComponent<eng::SpriteRenderer>();
    som = getComponent<eng::AudioSource>();
}

void jogo3_6clique::onOverlapBegin(eng::Collider2D&) { som->play(); }

void jogo3_6clique::onOverlap(eng::Collider2D&) { instrumento::cinza(*sr); }

// Another finger still on the bell makes it grey again at the next step.
void jogo3_6clique::onOverlapEnd(eng::Collider2D&) { instrumento::branco(*sr); }

ENG_BEHAVIOUR(jogo3_6clique)
