#include "rooms/toys/jogo9_drag.h"

#include "rooms/common/arrasto.h"
#include "rooms/common/camada.h"
#include "rooms/common/cantos.h"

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
    if (gesto.passouDoLado(0.1f)) arrasto::seguir(transform(), gesto.agora());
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
