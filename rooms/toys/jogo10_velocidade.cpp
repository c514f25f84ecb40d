#include "rooms/toys/jogo10_velocidade.h"

#include "rooms/common/arrasto.h"

void jogo10_velocidade::start() {
    velocidade = 2;
    sr = getComponent<eng::SpriteRenderer>();
    somtrem->play();
}

void jogo10_velocidade::update() {
    switch (velocidade) {
        case 0:
            sr->setSprite(eng::resources::sprite("tremlavanca0-01"));
            trem->setEnabled(false);
            somtrem->setVolume(0);
            break;
        case 1:
            // The way up from a standstill always passes here: the train starts and is heard again.
            sr->setSprite(eng::resources::sprite("tremlavanca1-01"));
            trem->setEnabled(true);
            trem->speed = 0.8f;
            somtrem->setVolume(1);
            somtrem->setClip(eng::resources::clip("fx/trem_andando"));
            break;
        case 2:
            sr->setSprite(eng::resources::sprite("tremlavanca2-01"));
            trem->speed = 1;
            somtrem->setClip(eng::resources::clip("fx/trem_andando2"));
            break;
        case 3:
            sr->setSprite(eng::resources::sprite("tremlavanca3-01"));
            trem->speed = 1.4f;
            somtrem->setClip(eng::resources::clip("fx/trem_andando3"));
            break;
        case 4:
            sr->setSprite(eng::resources::sprite("tremlavanca4-01"));
            trem->speed = 1.8f;
            somtrem->setClip(eng::resources::clip("fx/trem_andando4"));
            break;
        default: break;
    }
    // A new clip stops the old sound; this starts the new one. Stopped, it runs on silently.
    if (!somtrem->isPlaying()) somtrem->play();
}

void jogo10_velocidade::onPress() { gesto.apertar(); }

// The lever does not follow the finger: only the last direction reached counts.
void jogo10_velocidade::onDrag() {
    eng::Vec3 p = gesto.agora();
    if (gesto.inicio.y < p.y - 0.6f) {
        cima = true;
        baixo = false;
    } else if (gesto.inicio.y > p.y + 0.6f) {
        cima = false;
        baixo = true;
    }
}

void jogo10_velocidade::onRelease() {
    if (cima) velocidade += 1;
    if (baixo) velocidade -= 1;
    if (velocidade < 0) velocidade = 0;
    if (velocidade > 4) velocidade = 4;
    cima = false;
    baixo = false;
    sr->sortingOrder = 1;
}

ENG_BEHAVIOUR(jogo10_velocidade, somtrem, trem)
