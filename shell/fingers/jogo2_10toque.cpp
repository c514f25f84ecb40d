/*
 * Hands each frame's touches to the shared marker code, lending it this object's camera, template
 * and record list. The two callbacks decide how a marker is cloned and how its record is built.
 */
#include "shell/fingers/jogo2_10toque.h"

#include "shell/fingers/marcadores.h"

void jogo2_10toque::update() {
    // The record is filled through its constructor.
    marcadores::seguirDedos(
        *this, touches, [this](const eng::Touch& t) { return createCircle(t); },
        [](int fingerId, eng::GameObject* c) { return touchLocation(fingerId, c); });
}

eng::GameObject* jogo2_10toque::createCircle(const eng::Touch& touch) {
    return marcadores::criarMarcador(*this, circle, touch);
}

eng::Vec2 jogo2_10toque::getTouchPosition(eng::Vec2 touchPosition) {
    return marcadores::posicaoDoToque(*this, touchPosition);
}

ENG_BEHAVIOUR(jogo2_10toque, circle)
