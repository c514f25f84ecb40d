/*
 * Answers overlaps only, pairing its own sound with another object's animation.
 */
#include "rooms/music/jogo3_10clique2.h"

#include "rooms/common/instrumento.h"

void jogo3_10clique2::start() { som = getComponent<eng::AudioSource>(); }

void jogo3_10clique2::onOverlapBegin(eng::Collider2D&) { instrumento::tocar(*som, *anim); }

ENG_BEHAVIOUR(jogo3_10clique2, anim)
