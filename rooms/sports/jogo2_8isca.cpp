#include "rooms/sports/jogo2_8isca.h"

#include <cmath>
#include <vector>

#include "rooms/sports/jogo2_8.h"
#include "rooms/sports/jogo2_8peixe.h"

void jogo2_8isca::start() {
    som = getComponent<eng::AudioSource>();
    reset = false;
    cc2d = getComponent<eng::CircleCollider2D>();
}

void jogo2_8isca::onContactBegin(const eng::Collision2D& c) {
    cc2d->setEnabled(false);
    peixe = c.gameObject;
}

// Home within a hair: the hook is written there exactly, but a float test should not hang on it.
bool jogo2_8isca::emCasa() const {
    eng::Vec3 p = transform().localPosition();
    return std::fabs(p.x - jogo2_8::kPonta.x) < 1e-3f && std::fabs(p.y - jogo2_8::kPonta.y) < 1e-3f;
}

namespace {

// Every fish hanging on the hook: on the bait itself, or on a fish that hangs on it (a fish that
// touches a caught one hangs on that one).
void pendurados(const eng::Transform& t, std::vector<jogo2_8peixe*>& out) {
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        const eng::Transform* f = t.child(i);
        if (auto* p = f->gameObject().getComponent<jogo2_8peixe>()) out.push_back(p);
        pendurados(*f, out);
    }
}

}  // namespace

void jogo2_8isca::update() {
    if (!emCasa()) return;
    if (peixe && !reset) {
        startRoutine(resetar());
        std::vector<jogo2_8peixe*> presos;
        pendurados(transform(), presos);
        for (jogo2_8peixe* p : presos)
            if (auto* sr = p->getComponent<eng::SpriteRenderer>()) sr->color = {1, 1, 1, 0};
    }
    cc2d->setEnabled(true);
}

// Every fish hanging on the hook is let go, each back in the lake where it was caught, so that
// the hook at the rod tip does not catch it again at once.
eng::Routine jogo2_8isca::resetar() {
    reset = true;
    co_await eng::waitFor(1.0);
    std::vector<jogo2_8peixe*> presos;
    pendurados(transform(), presos);
    for (jogo2_8peixe* p : presos) p->soltar();
    som->play();
    peixe = nullptr;
    reset = false;
}

ENG_BEHAVIOUR(jogo2_8isca, peixe)
