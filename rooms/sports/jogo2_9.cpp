#include "rooms/sports/jogo2_9.h"

#include <cmath>

#include "rooms/common/arrasto.h"

void jogo2_9::start() {
    som = getComponent<eng::AudioSource>();
    rb2d = getComponent<eng::Rigidbody2D>();
}

void jogo2_9::update() {
    eng::Vec3 p = transform().position();
    if (p.x > kLimite) {
        transform().setPosition({6.5f, p.y, 0});
        rb2d->setVelocity({0, 0});
    }
    if (p.x < -kLimite) {
        transform().setPosition({-6.5f, p.y, 0});
        rb2d->setVelocity({0, 0});
    }
    // Wedged between two toys it can rest tilted in the air, with no landing to stand it up.
    eng::Vec2 v = rb2d->velocity();
    bool quieto = std::fabs(v.x) + std::fabs(v.y) < 0.05f && std::fabs(rb2d->angularVelocity()) < 5;
    parado = quieto && tombado() ? parado + eng::time::deltaTime() : 0;
    if (parado >= kTempoParado) endireitar();
}

void jogo2_9::onPress() { cliqueinicial = arrasto::ponteiro(); }

void jogo2_9::onDrag() {
    som->setClip(eng::resources::clip("fx/remando"));
    if (!som->isPlaying()) som->play();
    eng::Vec3 p = arrasto::ponteiro();
    if (arrasto::passouDoLado(cliqueinicial, p, 0.2f)) arrasto::seguirDeLado(transform(), p);
}

void jogo2_9::tocar(const char* clip) {
    som->setClip(eng::resources::clip(clip));
    som->play();
}

void jogo2_9::onRelease() {
    som->stop();
    eng::Vec3 p = arrasto::ponteiro();
    eng::Vec3 r = transform().right(), u = transform().up();
    // From a press at y = 0, letting go at 1.5 does nothing, but at -1.5 it already counts as a
    // swipe down.
    if (p.y > cliqueinicial.y + 2) {
        tocar("fx/skate1");
        if (p.x > cliqueinicial.x) rb2d->addForce({r.x * 150, r.y * 150});
        if (p.x < cliqueinicial.x) rb2d->addForce({r.x * -150, r.y * -150});
        rb2d->addForce({u.x * 300, u.y * 300});
    }
    if (p.y < cliqueinicial.y - 1) {
        tocar("fx/skate2");
        if (p.x > cliqueinicial.x) rb2d->addTorque(-100);
        if (p.x < cliqueinicial.x) rb2d->addTorque(100);
        rb2d->addForce({u.x * 200, u.y * 200});
    }
}

void jogo2_9::fixedUpdate() { passos.contar(); }

// Landed tilted past 45 degrees the skater is stood up again: its jumps go along its own up, and
// lying on its side a swipe up would only push it along the ground. The contacts of the first
// step are the ground it was set on, not a landing.
void jogo2_9::onContactBegin(const eng::Collision2D&) {
    if (passos.assentado()) tocar("fx/skate3");
    if (tombado()) endireitar();
}

bool jogo2_9::tombado() const {
    float z = transform().eulerAngles().z;
    if (z > 180) z -= 360;
    return std::fabs(z) > kTombado;
}

void jogo2_9::endireitar() {
    eng::Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, e.y, 0});
    rb2d->setAngularVelocity(0);
    parado = 0;
}

ENG_BEHAVIOUR(jogo2_9)
