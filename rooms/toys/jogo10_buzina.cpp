/*
 * Offers each press to toque::aceitar with the horn sound; a refused press leaves the smoke as it
 * was.
 */
#include "rooms/toys/jogo10_buzina.h"

#include "rooms/common/toque.h"

void jogo10_buzina::start() {
    buzina = getComponent<eng::AudioSource>();
    anim = getComponent<eng::Animator>();
}

void jogo10_buzina::onPress() {
    if (!toque::aceitar(*anim, *buzina, "anim")) return;
    fumaca->setActive(true);
}

ENG_BEHAVIOUR(jogo10_buzina, fumaca)
