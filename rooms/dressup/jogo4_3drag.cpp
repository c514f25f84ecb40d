#include "rooms/dressup/jogo4_3drag.h"

#include "rooms/common/empurrar.h"

void jogo4_3drag::start() {
    sr = getComponent<eng::SpriteRenderer>();
    anim = getComponent<eng::Animator>();
}

void jogo4_3drag::onPress() {
    static const char* const sirenes[3][2] = {
        {"carro1", "fx/policia"}, {"carro2", "fx/bombeiro"}, {"carro3", "fx/ambulancia"}};
    for (const auto& s : sirenes)
        if (name() == s[0]) som->setClip(eng::resources::clip(s[1]));
    gesto.apertar();
}

// Only sideways, and only past 0.1 from the press, so the vehicle stays on its road; the siren
// starts with the first drag frame and starts again whenever it ends while the finger is down.
void jogo4_3drag::onDrag() {
    if (empurrar::passo(*sr, transform(), gesto, 0.1f)) {
        anim->play("on");
    }
    if (!som->isPlaying()) som->play();
}

void jogo4_3drag::onRelease() {
    anim->play("off");
    som->stop();
}

ENG_BEHAVIOUR(jogo4_3drag, som)
