#include "rooms/sports/jogo2_1pino.h"

// The pin's own sound player, where it has one, clatters as it falls.
void jogo2_1pino::onOverlapBegin(eng::Collider2D& other) {
    eng::debug::log("colidiu");
    for (int i = 0; i < 5; ++i) {
        if (name() != kNomes[i] || anim->currentStateName() != "normal") continue;
        anim->play(kEstados[i]);
        if (auto* som = getComponent<eng::AudioSource>()) som->play();
    }
}

ENG_BEHAVIOUR(jogo2_1pino, anim)
