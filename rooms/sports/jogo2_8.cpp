#include "rooms/sports/jogo2_8.h"

#include <algorithm>

#include "rooms/common/arrasto.h"

void jogo2_8::start() { som = getComponent<eng::AudioSource>(); }

void jogo2_8::update() {
    if (eng::engine().input().pointerPressed()) {
        eng::debug::log("down");
        tempo = 0;
        if (!pesca && !voltar) {
            som->play();
            t = 0;
            pesca = true;
            direcaofinal = arrasto::ponteiro();
        }
    }
    eng::Vec2 alvo{direcaofinal.x, direcaofinal.y};
    if (pesca && mover(kPonta, alvo)) {
        eng::debug::log("fim");
        t = 0;
        voltar = true;
        pesca = false;
    }
    if (voltar && mover(alvo, kPonta)) {
        pesca = false;
        voltar = false;
    }
}

// Once its second is up the move ends on its end point, written exactly: comparing the
// interpolated floats alone misses it in many frames, and the hook would never come home.
bool jogo2_8::mover(eng::Vec2 de, eng::Vec2 para) {
    tempo += eng::time::deltaTime();
    t += eng::time::deltaTime();
    float u = std::min(t, 1.f);
    posfinalx = de.x + (para.x - de.x) * u;
    posfinaly = de.y + (para.y - de.y) * u;
    bool chegou = t >= 1 || (posfinalx == para.x && posfinaly == para.y);
    if (chegou) {
        posfinalx = para.x;
        posfinaly = para.y;
    }
    lr->setPosition(1, {posfinalx, posfinaly, 1});
    colisor->transform().setPosition({posfinalx, posfinaly, 1});
    return chegou;
}

ENG_BEHAVIOUR(jogo2_8, lr, colisor, peixe)
