/*
 * Sends a tap to the laughter player or to the toy's own animator, behind one crying check that
 * guards both.
 */
#include "rooms/dressup/jogo4_5clique.h"

#include "rooms/common/toque.h"

void jogo4_5clique::start() { anim = getComponent<eng::Animator>(); }

void jogo4_5clique::onPress() {
    if (choro->isPlaying()) return;
    if (name() == "rir") {
        rirsom->play();
        return;
    }
    if (toque::emRepouso(*anim)) anim->play("anim");
}

ENG_BEHAVIOUR(jogo4_5clique, rirsom, choro)
