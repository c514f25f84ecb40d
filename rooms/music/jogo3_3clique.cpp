/*
 * Chooses a clip by the object's name when something lands on it, then sounds it with the
 * animation.
 */
#include "rooms/music/jogo3_3clique.h"

#include <utility>

#include "rooms/common/instrumento.h"

// Another name plays whatever clip the player has.
void jogo3_3clique::onOverlapBegin(eng::Collider2D&) {
    static const std::pair<const char*, const char*> notas[] = {
        {"vio1", "fx/vio1"}, {"vio2", "fx/vio2"}, {"vio3", "fx/vio3"}, {"vio4", "fx/vio4"},
        {"vio5", "fx/vio5"}, {"vio6", "fx/vio6"}, {"vio7", "fx/vio7"},
    };
    if (const eng::AudioClip* c = instrumento::clipDaTabela(name(), notas)) som->setClip(c);
    // Comes after the clip is set, because it plays whatever the player holds by then.
    instrumento::tocar(*som, *anim);
}

ENG_BEHAVIOUR(jogo3_3clique, som, anim)
