/*
 * Turns a tap into a new shared car number or a swap of the two tracks, told apart by the object's
 * name; jogo4_4::update then shows the result.
 */
#include "rooms/dressup/jogo4_4cliquecarro.h"

#include "rooms/common/cena.h"
#include "rooms/dressup/jogo4_4.h"

void jogo4_4cliquecarro::update() { carropista = cena::componente<eng::Animator>("carro"); }

void jogo4_4cliquecarro::onPress() {
    // Only a found car in "carroanim" blocks the tap; with no car found the choice still counts.
    if (carropista && carropista->currentStateName() == "carroanim") return;
    if (name() == "carro1") jogo4_4::carro = 1;
    if (name() == "carro2") jogo4_4::carro = 2;
    if (name() == "carro3") jogo4_4::carro = 3;
    if (name() == "pista1bt") {
        pista1->setActive(true);
        pista2->setActive(false);
    }
    if (name() == "pista2bt") {
        pista1->setActive(false);
        pista2->setActive(true);
    }
}

ENG_BEHAVIOUR(jogo4_4cliquecarro, carropista, pista1, pista2)
