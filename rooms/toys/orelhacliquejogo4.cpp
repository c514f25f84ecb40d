/*
 * Steps an eye number kept in controlejogo4, so both buttons move the same value, and fires the
 * trigger of that number.
 */
#include "rooms/toys/orelhacliquejogo4.h"

#include <string>

#include "rooms/common/cena.h"
#include "rooms/common/toque.h"
#include "rooms/toys/controlejogo4.h"

void orelhacliquejogo4::start() {
    animacao = getComponent<eng::Animator>();
    trocar = cena::componente<eng::AudioSource>("brinquedo4_1");
}

void orelhacliquejogo4::onPress() {
    if (!toque::aceitar(*animacao, *trocar, "clique")) return;
    if (name() == "botaodireita") controlejogo4::olho += 1;
    if (name() == "botaoesquerda") controlejogo4::olho -= 1;
    int o = controlejogo4::olho;
    // From 3, a step forward fires "olho4"; a number outside 1 to 10 fires nothing.
    if (o >= 1 && o <= 10) olho->setTrigger("olho" + std::to_string(o));
}

ENG_BEHAVIOUR(orelhacliquejogo4, trocar, olho)
