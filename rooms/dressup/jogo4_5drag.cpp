#include "rooms/dressup/jogo4_5drag.h"

void jogo4_5drag::start() { posicaoinicial = transform().position(); }

void jogo4_5drag::onPress() { gesto.apertar(); }

void jogo4_5drag::onDrag() {
    if (gesto.passouDoLado(0.1f)) arrasto::seguir(transform(), gesto.agora());
}

// Reaching the baby sends the item home for a moment; the next drag frame brings it back under
// the finger.
void jogo4_5drag::onOverlapBegin(eng::Collider2D& other) {
    if (other.gameObject().name() != "boneca") return;
    passou = true;
    transform().setPosition(posicaoinicial);
}

void jogo4_5drag::onOverlapEnd(eng::Collider2D& other) {
    if (other.gameObject().name() == "boneca") passou = false;
}

void jogo4_5drag::onRelease() {
    transform().setPosition(posicaoinicial);
    if (passou) {
        if (name() == "chupeta") {
            transform().setParent(&rosto->transform());
            transform().setLocalPosition(kNaBoca);
        }
        return;
    }
    rostoanim->play("normal");
    transform().setParent(nullptr);
}

ENG_BEHAVIOUR(jogo4_5drag, rostoanim, rosto)
