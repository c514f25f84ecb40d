#include "rooms/dressup/jogo4_5controle.h"

// The crying face, the head's sobbing and the crying sound; a sound that ends while the baby
// still cries starts again.
void jogo4_5controle::chorar() {
    cabeca->play("anim");
    if (!som->isPlaying()) som->play();
    rosto->setSprite(eng::resources::sprite("jogo4_5rosto2"));
}

void jogo4_5controle::update() {
    if (!parou) tempo += eng::time::deltaTime();
    if (tempo > 10) {
        som2->stop();
        chorar();
    }
}

void jogo4_5controle::onPress() { chorar(); }

void jogo4_5controle::onOverlap(eng::Collider2D&) {
    tempo = 0;
    parou = true;
    som->stop();
    rosto->setSprite(eng::resources::sprite("jogo4_5rosto1"));
}

void jogo4_5controle::onOverlapEnd(eng::Collider2D&) { parou = false; }

ENG_BEHAVIOUR(jogo4_5controle, tempo, rosto, som, som2, cabeca)
