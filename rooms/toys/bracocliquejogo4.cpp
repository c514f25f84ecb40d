/*
 * Steps the mouth counter shared through controlejogo4 on each accepted press, then triggers the
 * mouth shape of that number.
 */
#include "rooms/toys/bracocliquejogo4.h"

#include <string>

#include "rooms/common/cena.h"
#include "rooms/common/toque.h"
#include "rooms/toys/controlejogo4.h"

void bracocliquejogo4::start() {
    animacao = getComponent<eng::Animator>();
    trocar = cena::componente<eng::AudioSource>("brinquedo4_1");
}

void bracocliquejogo4::onPress() {
    if (!toque::aceitar(*animacao, *trocar, "clique")) return;
    if (name() == "bocadireita") controlejogo4::boca += 1;
    if (name() == "bocaesquerda") controlejogo4::boca -= 1;
    int b = controlejogo4::boca;
    // At 10, a step forward gives 11: no trigger is sent, and controlejogo4::update() brings the
    // counter back to 10.
    if (b >= 1 && b <= 10) boca->setTrigger("boca" + std::to_string(b));
}

ENG_BEHAVIOUR(bracocliquejogo4, boca, trocar)
