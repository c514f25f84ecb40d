#include "rooms/toys/jogo1_carrinho.h"

#include "rooms/common/arrasto.h"

void jogo1_carrinho::start() { buzina = getComponent<eng::AudioSource>(); }

void jogo1_carrinho::onDrag() {
    gesto.arrastar();
    if (gesto.tempo >= 0.1f) transform().setPosition({gesto.agora().x, kEstrada, 0});
}

// Under 0.1 s of drag it was a tap: honk. Longer, it was a push.
void jogo1_carrinho::onRelease() {
    if (gesto.tempo < 0.1f) buzina->play();
    gesto.tempo = 0;
}

ENG_BEHAVIOUR(jogo1_carrinho)
