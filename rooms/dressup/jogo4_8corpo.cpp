/*
 * Finds the counter behind a button by building each possible name from a part and a sign and
 * comparing it with the object's own.
 */
#include "rooms/dressup/jogo4_8corpo.h"

#include <string>

#include "rooms/dressup/jogo4_8controle.h"

void jogo4_8corpo::onPress() {
    using c = jogo4_8controle;
    struct Botao {
        const char* parte;
        int* contador;
    };
    const Botao botoes[] = {
        {"corpo", &c::corcorpo}, {"olho", &c::corolho},   {"sombra", &c::corsombra}, {"bochecha", &c::corbochecha},
        {"batom", &c::corbatom}, {"blusa", &c::corblusa}, {"cabelo", &c::corcabelo},
    };
    som->play();
    for (int passo : {+1, -1}) {
        for (const Botao& b : botoes) {
            // For "troca_olho-" only the "olho" row with passo -1 matches, so corolho drops by 1;
            // wrapping is left to jogo4_8controle::update.
            if (name() != std::string("troca_") + b.parte + (passo > 0 ? "+" : "-")) continue;
            *b.contador += passo;
            // A tap may have taken the shadow's sprite away, and a new tint alone would not bring
            // it back.
            if (b.contador == &c::corsombra) sombraolho->setSprite(eng::resources::sprite("boneca_s1"));
        }
    }
}

ENG_BEHAVIOUR(jogo4_8corpo, som, sombraolho)
