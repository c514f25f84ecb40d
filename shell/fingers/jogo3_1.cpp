#include "shell/fingers/jogo3_1.h"

#include "shell/fingers/marcadores.h"

void jogo3_1::update() {
    // The record's two fields are set one by one; the result is the same as the pinball's.
    marcadores::seguirDedos(
        *this, touches, [this](const eng::Touch& t) { return createCircle(t); },
        [](int fingerId, eng::GameObject* c) {
            touchLocation loc;
            loc.touchId = fingerId;
            loc.circle = c;
            return loc;
        });
}

eng::GameObject* jogo3_1::createCircle(const eng::Touch& touch) { return marcadores::criarMarcador(*this, circle, touch); }

eng::Vec2 jogo3_1::getTouchPosition(eng::Vec2 touchPosition) { return marcadores::posicaoDoToque(*this, touchPosition); }

ENG_BEHAVIOUR(jogo3_1, circle)
