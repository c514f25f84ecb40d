/*
 * Polls the static flags of jogo3_drag every frame and hides or shows its own sprite by alpha
 * alone.
 */
#include "rooms/music/jogo3_peca.h"

#include "rooms/music/jogo3_drag.h"

void jogo3_peca::start() { sr = getComponent<eng::SpriteRenderer>(); }

// Otherwise the tint stays as it was.
void jogo3_peca::update() {
    if (jogo3_drag::drag && !jogo3_drag::quadrado) sr->color = eng::Color{1, 1, 1, 0};
    if (!jogo3_drag::drag && jogo3_drag::quadrado) sr->color = eng::Color{1, 1, 1, 1};
}

ENG_BEHAVIOUR(jogo3_peca)
