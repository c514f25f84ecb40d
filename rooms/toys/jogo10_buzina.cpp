#include "rooms/toys/jogo10_buzina.h"

void jogo10_buzina::start() {
    buzina = getComponent<eng::AudioSource>();
    anim = getComponent<eng::Animator>();
}

void jogo10_buzina::onPress() {
    if (anim->currentStateName() != "normal") return;
    buzina->play();
    anim->play("anim");
    fumaca->setActive(true);
}

ENG_BEHAVIOUR(jogo10_buzina, fumaca)
