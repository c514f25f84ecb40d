/*
 * Serves two kinds of button, split by ehAcessorio. A press steps a shared counter and changes the
 * doll's picture, jogo4_8controle::update tints the doll from that counter, and the release copies
 * the tint back.
 */
#include "rooms/dressup/jogo4_8brinco.h"

#include <string>

#include "rooms/dressup/jogo4_8controle.h"

bool jogo4_8brinco::ehAcessorio() const { return name() == "boneca_topo1" || name() == "boneca_topo2"; }

void jogo4_8brinco::start() {
    // Only the reference for this button's kind is filled, so onRelease has to branch the same
    // way.
    if (ehAcessorio()) acessorio2 = getComponent<eng::SpriteRenderer>();
    else brinco2 = getComponent<eng::SpriteRenderer>();
}

void jogo4_8brinco::onPress() {
    som->play();
    if (ehAcessorio()) ++jogo4_8controle::coracessorio;
    else ++jogo4_8controle::corbrinco;
    // Picture numbers run one ahead of button numbers: "brinco0" puts on "boneca_brinco1".
    for (int k = 0; k <= 10; ++k)
        if (name() == "brinco" + std::to_string(k)) brinco->setSprite(eng::resources::sprite("boneca_brinco" + std::to_string(k + 1)));
    if (ehAcessorio()) acessorio->setSprite(eng::resources::sprite(name()));
}

// By now the doll has worn the new colour for a frame: the button shows it too.
void jogo4_8brinco::onRelease() {
    if (ehAcessorio()) acessorio2->color = acessorio->color;
    else brinco2->color = brinco->color;
}

ENG_BEHAVIOUR(jogo4_8brinco, som, brinco, acessorio)
