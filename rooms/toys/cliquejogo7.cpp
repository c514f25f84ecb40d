#include "rooms/toys/cliquejogo7.h"

void cliquejogo7::start() { anim = getComponent<eng::Animator>(); }

void cliquejogo7::onPress() {
    if (anim->currentStateName() != "normal") return;
    som->play();
    anim->play("anim");
}

ENG_BEHAVIOUR(cliquejogo7, som)
