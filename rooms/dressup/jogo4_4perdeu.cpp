/*
 * Hands the car from its animation to physics on a crash, and back again after a wait.
 */
#include "rooms/dressup/jogo4_4perdeu.h"

void jogo4_4perdeu::start() {
    posicaoinicio = transform().position();
    anim = getComponent<eng::Animator>();
    rb2d = getComponent<eng::Rigidbody2D>();
}

void jogo4_4perdeu::onContactBegin(const eng::Collision2D& c) {
    if (!c.gameObject || c.gameObject->name() != "obstaculo") return;
    anim->setEnabled(false);
    rb2d->setGravityScale(1);
    startRoutine(resetar());
}

eng::Routine jogo4_4perdeu::resetar() {
    co_await eng::waitFor(2.0);
    transform().setPosition(posicaoinicio);
    // Zero gravity alone would not remove the speed gained in the fall, and the car would drift
    // on.
    rb2d->setVelocity({0, 0});
    rb2d->setGravityScale(0);
    anim->setEnabled(true);
    anim->play("New State");
}

ENG_BEHAVIOUR(jogo4_4perdeu)
