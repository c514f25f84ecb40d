#include "rooms/toys/jogo6_drag.h"

#include "rooms/common/arrasto.h"

namespace {
// A bubble that is still in the scene and not on its way out.
eng::GameObject* umaBolha() {
    for (const auto& o : eng::engine().objects())
        if (o->name() == "bolha" && o->inScene() && o->activeInHierarchy() && !o->markedForDestroy()) return o.get();
    return nullptr;
}
}  // namespace

void jogo6_drag::onPress() { gesto.apertar(); }

void jogo6_drag::onDrag() {
    if (!gesto.passouDoLado(0.2f)) {
        aumenta = true;
        if (fazerbolha) return;  // one bubble per press
        // The bubble to copy may have floated away and been removed; every bubble calls itself
        // "bolha" and the last one is never removed, so copy one that is still there.
        if (!bolha || bolha->markedForDestroy()) bolha = umaBolha();
        if (!bolha) return;
        bolhax = 0;
        bolhay = 0;
        eng::GameObject* nova = eng::scene::clone(*bolha, {0, 0, 0});
        bolha = nova;
        nova->transform().setParent(&transform());
        nova->transform().setLocalScale(kEscalaInicial);
        nova->transform().setLocalPosition(kPontaLocal);
        if (auto* rb = nova->getComponent<eng::Rigidbody2D>()) rb->setGravityScale(0);
        fazerbolha = true;
    } else {
        aumenta = false;
        arrasto::seguirDeLado(transform(), gesto.agora());
        soltar(-0.01f);
    }
}

// Grows by a fixed step per frame, with no upper bound.
void jogo6_drag::update() {
    if (!aumenta || !bolha) return;
    eng::Vec3 s = bolha->transform().localScale();
    bolhax = s.x + 0.01f;
    bolhay = s.y + 0.01f;
    bolha->transform().setLocalScale({bolhax, bolhay, 1});
}

void jogo6_drag::onRelease() {
    aumenta = false;
    fazerbolha = false;
    soltar(-0.1f);
}

void jogo6_drag::soltar(float gravidade) {
    if (!bolha) return;
    bolha->transform().setParent(nullptr);
    if (auto* rb = bolha->getComponent<eng::Rigidbody2D>()) rb->setGravityScale(gravidade);
}

ENG_BEHAVIOUR(jogo6_drag, bolha)
