/*
 * Bends the bow and string in onDrag(), turns the arrow's pulled-back position into forces in
 * onRelease(), and lets update() tip the flying arrow and fetch a stray one. While the static
 * jogo2_3flecha::acertou is set, drags and releases are ignored, until reset() clears it a second
 * later.
 */
#include "rooms/sports/jogo2_3drag.h"

#include "rooms/common/arrasto.h"
#include "rooms/sports/jogo2_3flecha.h"

void jogo2_3drag::start() {
    resetar = false;
    som = getComponent<eng::AudioSource>();
}

void jogo2_3drag::onPress() { cliqueinicial = arrasto::ponteiro(); }

void jogo2_3drag::onDrag() {
    if (jogo2_3flecha::acertou) return;
    eng::Vec3 p = arrasto::ponteiro();
    // Nothing moves until the finger is over 0.2 left of where it pressed: from x = -3 it must go
    // below -3.2.
    if (!(cliqueinicial.x > p.x + 0.2f)) return;
    flecha->transform().setPosition({p.x + 1.5f, -0.35f, 0});
    linha->setPosition(1, {p.x, comecoflecha->transform().position().y, 1});
    transform().setEulerAngles({0, 0, -4 * p.y});
}

void jogo2_3drag::onRelease() {
    if (jogo2_3flecha::acertou) return;
    som->setClip(eng::resources::clip("fx/flecha1"));
    som->play();
    auto* rb = flecha->getComponent<eng::Rigidbody2D>();
    // A longer pull shoots harder: an arrow at x = -5 gives a factor of 1000, at -6 1200.
    eng::Vec3 r = transform().right() * (flecha->transform().position().x * -200.f);
    rb->addForce({r.x, r.y});
    eng::Quat q = transform().rotation();
    float angulo = transform().eulerAngles().z;
    eng::Vec3 u = transform().up();
    if (q.z > 0) rb->addForce({u.x * angulo * 15.f, u.y * angulo * 15.f});
    else if (q.z < 0) rb->addForce({u.x * angulo, u.y * angulo});
    transform().setEulerAngles({0, 0, 0});
    rb->setGravityScale(4);
    linha->setPosition(1, kCordaSolta);
}

void jogo2_3drag::parar() {
    auto* rb = flecha->getComponent<eng::Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setAngularVelocity(0);
    rb->setVelocity({0, 0});
}

void jogo2_3drag::update() {
    linha->setPosition(0, flecha1->transform().position());
    linha->setPosition(2, flecha2->transform().position());
    if (jogo2_3flecha::acertou) {
        parar();
        // The flag keeps a single reset() running: acertou stays set through the wait, so every
        // frame would otherwise start another.
        if (!resetar) startRoutine(reset());
    }
    eng::Transform& f = flecha->transform();
    eng::Vec3 lp = f.localPosition();
    if (lp.y < -17 || lp.x > 70) {
        f.setLocalPosition(kNoArco);
        parar();
        f.setEulerAngles({0, 0, 0});
    }
    float vx = flecha->getComponent<eng::Rigidbody2D>()->velocity().x;
    if (vx > 1) {
        eng::Vec3 e = f.eulerAngles();
        f.setEulerAngles({e.x, e.y, e.z - vx / 50});
    }
}

eng::Routine jogo2_3drag::reset() {
    resetar = true;
    co_await eng::waitFor(1.0);
    eng::Transform& f = flecha->transform();
    // The parent is set first because kNoArco is a local position, measured from the bow.
    f.setParent(&transform());
    f.setLocalPosition(kNoArco);
    parar();
    transform().setEulerAngles({0, 0, 0});
    f.setEulerAngles({0, 0, 0});
    jogo2_3flecha::acertou = false;
    resetar = false;
}

ENG_BEHAVIOUR(jogo2_3drag, flecha, comecoflecha, flecha1, flecha2, velocidadey, musica, linha)
