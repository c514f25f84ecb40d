#include "shell/startup/menugravidade.h"

void menugravidade::start() {
    menu = eng::settings::getInt("animmenu");
    rb2d = getComponent<eng::Rigidbody2D>();
    rb2d->setGravityScale(eng::random::range(minimogravidade, maximogravidade));
    rb2d->addTorque(eng::random::range(-rotacao, rotacao));
    // The intro was seen already in this run: this decoration is never shown falling.
    if (menu == 1) eng::scene::destroy(&gameObject());
}

void menugravidade::update() {
    if (transform().position().y < -12) eng::scene::destroy(&gameObject());
}

ENG_BEHAVIOUR(menugravidade, minimogravidade, maximogravidade, rotacao)
