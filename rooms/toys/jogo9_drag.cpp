#include "rooms/toys/jogo9_drag.h"

#include <cmath>

#include "rooms/common/arrasto.h"
#include "rooms/common/camada.h"
#include "rooms/common/cantos.h"

namespace {

// How far to move a span [lo, hi] so that it lies within [min, max]; centred when it cannot.
float dentro(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max - lo - hi) / 2;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

// The world box of what rides on the toy: the pictures of its active children, and theirs.
bool carga(const eng::GameObject& g, cantos::Retangulo& r) {
    bool tem = false;
    for (std::size_t i = 0; i < g.transform().childCount(); ++i) {
        const eng::GameObject& f = g.transform().child(i)->gameObject();
        cantos::Retangulo c{};
        if (!f.activeSelf() || !cantos::caixa(f, c)) continue;
        if (tem) c = {std::fmin(r.x0, c.x0), std::fmin(r.y0, c.y0), std::fmax(r.x1, c.x1), std::fmax(r.y1, c.y1)};
        r = c;
        tem = true;
    }
    return tem;
}

// Keeps the toy where its whole load is on the screen: a carrier taken to an edge would
// otherwise take the cars on it past the edge, where a child no longer sees them. A toy with
// nothing on it goes where the finger is, as before.
void cargaNaTela(eng::GameObject& g) {
    cantos::Retangulo c{};
    if (!carga(g, c)) return;
    eng::Vec2 a = eng::Input::screenToWorld({0, 0});
    eng::Vec2 b = eng::Input::screenToWorld(
        {static_cast<float>(eng::screen::width()), static_cast<float>(eng::screen::height())});
    float dx = dentro(c.x0, c.x1, std::fmin(a.x, b.x), std::fmax(a.x, b.x));
    float dy = dentro(c.y0, c.y1, std::fmin(a.y, b.y), std::fmax(a.y, b.y));
    if (dx == 0 && dy == 0) return;
    eng::Vec3 p = g.transform().position();
    g.transform().setPosition({p.x + dx, p.y + dy, p.z});
}

}  // namespace

void jogo9_drag::start() { sr = getComponent<eng::SpriteRenderer>(); }

// Riders are drawn over what carries them: one level deep 2, two levels 3; and over a carrier
// that is raised while it is dragged, so they do not vanish behind it.
void jogo9_drag::update() {
    eng::Transform* pai = transform().parent();
    if (!pai) return;
    int camada = camada::porAninhamento(transform());
    if (auto* debaixo = pai->gameObject().getComponent<eng::SpriteRenderer>())
        if (debaixo->sortingOrder >= camada) camada = debaixo->sortingOrder + 1;
    sr->sortingOrder = camada;
}

void jogo9_drag::onPress() { gesto.apertar(); }

void jogo9_drag::onDrag() {
    sr->sortingOrder = 10;
    if (!gesto.passouDoLado(0.1f)) return;
    arrasto::seguir(transform(), gesto.agora());
    cargaNaTela(gameObject());
}

// A toy let go in a button's corner is nudged out, with whatever it carries.
void jogo9_drag::onRelease() {
    sr->sortingOrder = 1;
    cantos::afastar(gameObject());
}

void jogo9_drag::onOverlapBegin(eng::Collider2D& other) {
    if (other.gameObject().name() == "carro") other.transform().setParent(&transform());
}

void jogo9_drag::onOverlapEnd(eng::Collider2D& other) {
    if (other.gameObject().name() == "carro") transform().setParent(nullptr);
    // A car taken off what carried it rides on it no more.
    else if (transform().parent() == &other.transform()) transform().setParent(nullptr);
}

ENG_BEHAVIOUR(jogo9_drag)
