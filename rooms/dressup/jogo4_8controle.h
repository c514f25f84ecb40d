// The doll (scene "jogo4_8"): nine class-wide counters that the buttons step, turned every
// frame into the doll's make-up and cheek pictures and the tints of seven features.
#pragma once

#include "platform/api.h"

class jogo4_8controle : public eng::Behaviour {
public:
    // Class-wide: the earring and accessory tints carry over between visits during a run; the
    // other seven are drawn again on every visit.
    static int corcorpo;      // make-up picture 1 .. 10
    static int corbochecha;   // cheeks picture 1 .. 5; 0: no cheeks
    static int corolho;       // tints 1 .. 20 of the palette
    static int corsombra;
    static int corbatom;
    static int corblusa;
    static int corbrinco;     // 0: not chosen yet
    static int coracessorio;  // 0: not chosen yet
    static int corcabelo;

    eng::Ref<eng::SpriteRenderer> acessorio, brinco, corpo, olho, sombra, bochecha, batom, blusa, cabelo;

    void start() override;
    void update() override;

    // Palette entry 1 .. 20; false for any other value.
    static bool cor(int n, eng::Color& c);
};
