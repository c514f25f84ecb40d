#include "rooms/dressup/jogo4_7drag.h"

#include "rooms/common/empurrar.h"

void jogo4_7drag::start() { sr = getComponent<eng::SpriteRenderer>(); }

void jogo4_7drag::onPress() {
    static const char* const motores[3][2] = {{"carro1", "fx/mot1"}, {"carro2", "fx/mot2"}, {"carro3", "fx/mot3"}};
    for (const auto& m : motores)
        if (name() == m[0]) som->setClip(eng::resources::clip(m[1]));
    gesto.apertar();
}

// Only sideways, and only past 0.1 from the press, so the car stays on its road; the engine
// starts with the first drag frame and starts again whenever it ends while the finger is down.
void jogo4_7drag::onDrag() {
    if (empurrar::passo(*sr, transform(), gesto, 0.1f)) {
        roda1->setEnabled(true);
        roda2->setEnabled(true);
    }
    if (!som->isPlaying()) som->play();
}

void jogo4_7drag::onRelease() {
    roda1->setEnabled(false);
    roda2->setEnabled(false);
    som->stop();
}

ENG_BEHAVIOUR(jogo4_7drag, roda1, roda2, som)
