#include "rooms/music/jogo3_1tecla.h"

#include "rooms/common/instrumento.h"
#include "rooms/music/jogo3_1controle.h"

void jogo3_1tecla::start() {
    som = getComponent<eng::AudioSource>();
    sr = getComponent<eng::SpriteRenderer>();
}

// Key N plays "fx/pN" in type 1 and "fx/pN" with a, b or c in types 2 to 4. The same clip
// given again leaves a sounding note alone.
void jogo3_1tecla::update() {
    if (const eng::AudioClip* c = instrumento::clipDaTecla(name(), 12, "fx/p", jogo3_1controle::tipo, {"", "a", "b", "c"}))
        som->setClip(c);
}

void jogo3_1tecla::onOverlapBegin(eng::Collider2D&) {
    instrumento::cinza(*sr);
    som->play();
}

void jogo3_1tecla::onOverlap(eng::Collider2D&) { instrumento::cinza(*sr); }

// Another finger still on the key makes it grey again at the next step.
void jogo3_1tecla::onOverlapEnd(eng::Collider2D&) { instrumento::branco(*sr); }

ENG_BEHAVIOUR(jogo3_1tecla)
