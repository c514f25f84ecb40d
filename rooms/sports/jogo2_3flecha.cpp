/*
 * On a hit, sounds, flags it and hangs the arrow on the target.
 */
#include "rooms/sports/jogo2_3flecha.h"

ENG_CLASS_STATE(jogo2_3flecha, acertou, false)

void jogo2_3flecha::onContactBegin(const eng::Collision2D& c) {
    som->setClip(eng::resources::clip("fx/flecha2"));
    som->play();
    acertou = true;
    if (auto* a = c.gameObject->getComponent<eng::Animator>()) a->play("acerto");
    // As its child, the arrow follows a moving target.
    transform().setParent(&c.gameObject->transform());
}

ENG_BEHAVIOUR(jogo2_3flecha, som)
