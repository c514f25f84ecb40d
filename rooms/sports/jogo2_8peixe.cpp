#include "rooms/sports/jogo2_8peixe.h"

void jogo2_8peixe::start() { anim = getComponent<eng::Animator>(); }

// The hook carries the fish; the push of the bite must not carry it off the hook.
void jogo2_8peixe::onContactBegin(const eng::Collision2D& c) {
    if (!transform().parent()) agua = transform().position();
    anim->setEnabled(false);
    if (auto* rb = getComponent<eng::Rigidbody2D>()) rb->setVelocity({0, 0});
    transform().setParent(&c.gameObject->transform());
}

void jogo2_8peixe::soltar() {
    transform().setParent(nullptr);
    transform().setPosition(agua);
    if (auto* sr = getComponent<eng::SpriteRenderer>()) sr->color = {1, 1, 1, 1};
    transform().setEulerAngles({0, 0, 0});
    anim->setEnabled(true);
    anim->play("entra");
}

ENG_BEHAVIOUR(jogo2_8peixe)
