/*
 * Polls its own animator every frame and switches the smoke object off in state "acabou".
 */
#include "rooms/toys/desativarfumaca.h"

void desativarfumaca::start() { anim = getComponent<eng::Animator>(); }

void desativarfumaca::update() {
    if (anim->currentStateName() == "acabou") fumaca->setActive(false);
}

ENG_BEHAVIOUR(desativarfumaca, fumaca)
