#include "rooms/toys/jogo5_drag.h"

#include "rooms/common/arrasto.h"
#include "rooms/common/cantos.h"
#include "rooms/common/cena.h"

void jogo5_drag::start() {
    efeito = cena::componente<eng::AudioSource>("efeito");
    sr = getComponent<eng::SpriteRenderer>();
}

// One shared player: a new animal cuts the one before it short.
void jogo5_drag::onPress() {
    static const char* const animais[6][2] = {
        {"passaro", "fx/brinquedo5_3"}, {"borboleta", "fx/brinquedo5_5"}, {"urso", "fx/brinquedo5_4"},
        {"peixe", "fx/pecar_peixe"},    {"leao", "fx/brinquedo5_2"},      {"elefante", "fx/brinquedo5_0"},
    };
    for (const auto& a : animais) {
        if (name() == a[0]) {
            efeito->setClip(eng::resources::clip(a[1]));
            efeito->play();
        }
    }
}

void jogo5_drag::onDrag() {
    sr->sortingOrder = 10;
    gesto.arrastar();
    if (gesto.segurou(0.05f)) arrasto::seguir(transform(), gesto.agora());
}

// The drag time of short taps adds up until one release goes past 0.2 s. An animal let go in a
// button's corner is nudged out, so that the next tap on it reaches the animal.
void jogo5_drag::onRelease() {
    sr->sortingOrder = 1;
    if (gesto.segurou(0.2f)) {
        efeito->setClip(eng::resources::clip("fx/soltar2"));
        efeito->play();
        gesto.tempo = 0;
    }
    cantos::afastar(gameObject());
}

ENG_BEHAVIOUR(jogo5_drag, efeito)
