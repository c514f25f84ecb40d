#include "rooms/sports/jogo2_10bola.h"

#include <cmath>

void jogo2_10bola::start() { rb2d = getComponent<eng::Rigidbody2D>(); }

void jogo2_10bola::update() {
    eng::Vec2 v = rb2d->velocity();
    float s = std::sqrt(v.x * v.x + v.y * v.y);
    // A ball (almost) at rest, as on the launcher, is left alone: driven up to speed along the
    // slightest jiggle it would wander about the launch lane for ever.
    if (s > kQuaseParada) rb2d->addForce(v * (-(s - maximumSpeed) * 2 / s));
    // However it got out (through a wall at speed, say), a ball off the table comes back.
    eng::Vec3 p = transform().position();
    if (!escoando && (std::fabs(p.x) > kMesaX || std::fabs(p.y) > kMesaY)) escoar();
}

void jogo2_10bola::onContactBegin(const eng::Collision2D& c) {
    const std::string& n = c.gameObject->name();
    if (n == "fim") escoar();
    if (n == "sompim") {
        som->setClip(eng::resources::clip("fx/pinbal2"));
        som->play();
    }
}

void jogo2_10bola::escoar() {
    rb2d->setVelocity({0, 0});
    getComponent<eng::SpriteRenderer>()->color = {1, 1, 1, 0};
    startRoutine(resetar());
}

// Back on the launcher at rest: the speed it gained while waiting would roll it off again.
eng::Routine jogo2_10bola::resetar() {
    escoando = true;
    som->setClip(eng::resources::clip("fx/pinbal1"));
    som->play();
    co_await eng::waitFor(1.0);
    getComponent<eng::SpriteRenderer>()->color = {1, 1, 1, 1};
    transform().setPosition(kLancador);
    rb2d->setVelocity({0, 0});
    rb2d->setAngularVelocity(0);
    escoando = false;
}

ENG_BEHAVIOUR(jogo2_10bola, maximumSpeed, som)
