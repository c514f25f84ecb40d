#include "rooms/dressup/jogo4_10drag.h"

#include "rooms/common/camada.h"
#include "rooms/common/cantos.h"

void jogo4_10drag::start() { sr = getComponent<eng::SpriteRenderer>(); }

void jogo4_10drag::update() {
    ordem = -camada::porAltura(transform());
    sr->sortingOrder = -ordem;
}

void jogo4_10drag::onPress() { gesto.apertar(); }

// Only a sideways move past 0.1 picks the piece up, so a finger resting on it does not jerk it.
void jogo4_10drag::onDrag() {
    if (gesto.passouDoLado(0.1f)) arrasto::seguir(transform(), gesto.agora());
}

// A piece let go under a button or the banner is nudged out, so the next tap still reaches it.
void jogo4_10drag::onRelease() { cantos::afastar(gameObject()); }

ENG_BEHAVIOUR(jogo4_10drag)
