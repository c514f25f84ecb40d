/*
 * Picks the swing from the object's own name and then plays the sound; the tint runs apart from
 * that, grey at every overlap step and white on leaving.
 */
#include "rooms/music/jogo3_7clique.h"

#include <utility>

#include "rooms/common/instrumento.h"

void jogo3_7clique::start() {
    sr = getComponent<eng::SpriteRenderer>();
    som = getComponent<eng::AudioSource>();
}

void jogo3_7clique::onOverlapBegin(eng::Collider2D&) {
    static const std::pair<const char*, const char*> estados[] = {{"clique", "animcima"}, {"clique2", "animbaixo"}};
    // A name outside the table swings nothing but still sounds.
    for (const auto& [parte, estado] : estados)
        if (name() == parte) anim->playFromStart(estado);
    som->play();
}

void jogo3_7clique::onOverlap(eng::Collider2D&) { instrumento::cinza(*sr); }

void jogo3_7clique::onOverlapEnd(eng::Collider2D&) { instrumento::branco(*sr); }

ENG_BEHAVIOUR(jogo3_7clique, anim)
