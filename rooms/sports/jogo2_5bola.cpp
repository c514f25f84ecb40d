#include "rooms/sports/jogo2_5bola.h"

#include <cmath>

#include "rooms/common/amortecer.h"

namespace {
// The game starts again in its own scene, a link that --check knows like the buttons' ones.
constexpr const char* kCena = "jogo2_5";
}  // namespace

void jogo2_5bola::start() { rb = getComponent<eng::Rigidbody2D>(); }

void jogo2_5bola::update() { amortecer::porQuadro(*rb); }

// Straight away from the middle of what it touched, whatever the contact point; a body right on
// the ball's middle gives no direction, and no push.
void jogo2_5bola::onContactBegin(const eng::Collision2D& c) {
    eng::Vec3 d = transform().position() - c.gameObject->transform().position();
    float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(n > 0)) return;
    rb->addForce({d.x / n * 150.f, d.y / n * 150.f});
}

void jogo2_5bola::onOverlapBegin(eng::Collider2D& other) {
    if (other.gameObject().name() == "gol") startRoutine(resetar());
}

eng::Routine jogo2_5bola::resetar() {
    somgol->play();
    co_await eng::waitFor(2.0);
    eng::scene::load(kCena);
}

ENG_BEHAVIOUR(jogo2_5bola, somgol)

static const bool cenaVerificada = eng::Assets::addSceneLinks("jogo2_5bola", {kCena});
