/*
 * Scores when the ball enters.
 */
#include "rooms/sports/jogo2_4ponto.h"

ENG_CLASS_STATE(jogo2_4ponto, ponto, false)

void jogo2_4ponto::onOverlapBegin(eng::Collider2D& other) {
    if (other.gameObject().name() != "bola") return;
    eng::debug::log("ponto");
    goleiro->setEnabled(false);
    // While true, jogo2_4drag does not hang the ball on the keeper.
    ponto = true;
}

ENG_BEHAVIOUR(jogo2_4ponto, goleiro)
