#include "rooms/music/jogo3_8clique2.h"

#include "rooms/common/instrumento.h"
#include "rooms/music/jogo3_8tipo.h"

void jogo3_8clique2::start() { anim = getComponent<eng::Animator>(); }

// Key N plays "fx/guiN", "fx/guiNa" or "fx/guiNb" by the voice chosen when it is touched.
// Its animation is played, not restarted: a key already swinging swings on.
void jogo3_8clique2::onOverlapBegin(eng::Collider2D&) {
    if (const eng::AudioClip* c = instrumento::clipDaTecla(name(), 7, "fx/gui", jogo3_8tipo::tipo, {"", "a", "b"}))
        som->setClip(c);
    anim->play("anim");
    som->play();
}

ENG_BEHAVIOUR(jogo3_8clique2, som)
