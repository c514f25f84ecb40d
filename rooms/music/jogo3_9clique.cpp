#include "rooms/music/jogo3_9clique.h"

#include "rooms/common/instrumento.h"

void jogo3_9clique::start() { anim = getComponent<eng::Animator>(); }

// Key N plays "fx/saxN"; another name plays whatever clip the player has.
void jogo3_9clique::onOverlapBegin(eng::Collider2D&) {
    if (const eng::AudioClip* c = instrumento::clipDaTecla(name(), 8, "fx/sax", 1, {""})) som->setClip(c);
    instrumento::tocar(*som, *anim);
}

ENG_BEHAVIOUR(jogo3_9clique, som)
