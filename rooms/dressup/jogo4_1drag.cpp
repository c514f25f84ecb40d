#include "rooms/dressup/jogo4_1drag.h"

#include "rooms/common/cantos.h"
#include "rooms/common/cena.h"

void jogo4_1drag::start() {
    efeito = cena::componente<eng::AudioSource>("efeito");
    sr = getComponent<eng::SpriteRenderer>();
}

// One player for every boat: a new horn cuts the one before it short.
void jogo4_1drag::onPress() {
    static const char* const barcos[3][2] = {{"barco1", "fx/bar1"}, {"barco2", "fx/bar2"}, {"barco3", "fx/bar3"}};
    for (const auto& b : barcos) {
        if (name() != b[0]) continue;
        efeito->setClip(eng::resources::clip(b[1]));
        efeito->play();
    }
}

// A short hold first, so that a tap for the horn does not jerk the boat.
void jogo4_1drag::onDrag() {
    sr->sortingOrder = 10;
    gesto.arrastar();
    if (gesto.segurou(0.05f)) arrasto::seguir(transform(), gesto.agora());
}

// The time of short drags adds up until one goes past 0.2 s. A boat let go under a button or the
// banner is nudged out, so the next tap still reaches it.
void jogo4_1drag::onRelease() {
    sr->sortingOrder = -1;
    if (gesto.segurou(0.2f)) gesto.tempo = 0;
    cantos::afastar(gameObject());
}

ENG_BEHAVIOUR(jogo4_1drag, efeito)
