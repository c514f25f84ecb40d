#include "rooms/music/jogo3_8tipo.h"

ENG_CLASS_STATE(jogo3_8tipo, tipo, 0)

void jogo3_8tipo::start() {
    anim = getComponent<eng::Animator>();
    tipo = 1;
}

// Exactly the chosen type's trigger is set in every frame. The display's state machine only
// goes from one look to another, so the trigger of the look it already shows waits there
// unused and the look plays on rather than starting over every frame.
void jogo3_8tipo::update() {
    static const char* const gatilhos[3] = {"tipo1", "tipo2", "tipo3"};
    for (int t = 1; t <= 3; ++t) {
        if (tipo != t) continue;
        for (const char* g : gatilhos) anim->resetTrigger(g);
        anim->setTrigger(gatilhos[t - 1]);
    }
}

ENG_BEHAVIOUR(jogo3_8tipo)
