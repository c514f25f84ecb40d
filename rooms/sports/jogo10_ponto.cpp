/*
 * Reacts only to an object named "bola"; the plain basket comes back in jogo2_2drag::voltar().
 */
#include "rooms/sports/jogo10_ponto.h"

void jogo10_ponto::onOverlapBegin(eng::Collider2D& other) {
    if (other.gameObject().name() != "bola") return;
    som2->setClip(eng::resources::clip("fx/basquete_acerto"));
    som2->play();
    cesta->setSprite(eng::resources::sprite("cestaverde"));
}

ENG_BEHAVIOUR(jogo10_ponto, som2, cesta)
