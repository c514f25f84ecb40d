/*
 * Turns the shared counters into the doll's look. Buttons only change a number; update reads every
 * counter each frame, brings stray values back into range and sets the picture or tint. A tint
 * touches only the colour, so a part whose sprite was cleared elsewhere stays off, while the
 * cheeks' sprite follows its counter every frame.
 */
#include "rooms/dressup/jogo4_8controle.h"

#include <string>

ENG_CLASS_STATE(jogo4_8controle, corcorpo, 0)
ENG_CLASS_STATE(jogo4_8controle, corbochecha, 0)
ENG_CLASS_STATE(jogo4_8controle, corolho, 0)
ENG_CLASS_STATE(jogo4_8controle, corsombra, 0)
ENG_CLASS_STATE(jogo4_8controle, corbatom, 0)
ENG_CLASS_STATE(jogo4_8controle, corblusa, 0)
ENG_CLASS_STATE(jogo4_8controle, corbrinco, 0)
ENG_CLASS_STATE(jogo4_8controle, coracessorio, 0)
ENG_CLASS_STATE(jogo4_8controle, corcabelo, 0)

bool jogo4_8controle::cor(int n, eng::Color& c) {
    static const unsigned char paleta[20][3] = {
        {255, 0, 0},    {0, 0, 255},     {0, 255, 0},    {255, 150, 0},  {0, 255, 255},
        {255, 0, 255},  {240, 240, 240}, {40, 40, 40},   {255, 255, 0},  {255, 0, 100},
        {127, 69, 0},   {8, 86, 0},      {110, 27, 22},  {75, 18, 115},  {255, 200, 176},
        {38, 98, 94},   {169, 254, 171}, {154, 38, 106}, {154, 120, 38}, {0, 255, 156},
    };
    if (n < 1 || n > 20) return false;
    const unsigned char* p = paleta[n - 1];
    // Dividing by a float keeps the fraction: 150 becomes about 0.59, where integer division would
    // give 0.
    c = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f};
    return true;
}

void jogo4_8controle::start() {
    corcorpo = eng::random::range(1, 10);
    corolho = eng::random::range(1, 20);
    corsombra = eng::random::range(1, 20);
    corbochecha = eng::random::range(1, 5);
    corbatom = eng::random::range(1, 20);
    corblusa = eng::random::range(1, 20);
    corcabelo = eng::random::range(1, 20);
}

namespace {

// A counter below its range shows its top entry at once; above it, it comes round to 1 and
// entry 1 shows at the next pass.
void tingir(int& n, bool voltaPorBaixo, eng::SpriteRenderer& sr) {
    // Without the lower wrap a counter at 0 stays there, cor returns false and the sprite keeps
    // the colour it has.
    if (voltaPorBaixo && n < 1) n = 20;
    eng::Color c;
    if (jogo4_8controle::cor(n, c)) sr.color = c;
    if (n > 20) n = 1;
}

}  // namespace

void jogo4_8controle::update() {
    if (corcorpo < 1) corcorpo = 10;
    // At 11 no picture is set, so the old one stays for this frame; the counter then becomes 1 for
    // the next.
    if (corcorpo <= 10) corpo->setSprite(eng::resources::sprite("boneca_maquiagem" + std::to_string(corcorpo)));
    if (corcorpo > 10) corcorpo = 1;

    tingir(corolho, true, *olho);
    tingir(corbrinco, false, *brinco);
    tingir(coracessorio, false, *acessorio);
    tingir(corsombra, true, *sombra);

    // Stepping down from 1 gives 0, which takes the cheeks off, and one more step, to -1, wraps to
    // 5. Stepping up from 5 wraps to 1 and skips 0.
    if (corbochecha < 0) corbochecha = 5;
    if (corbochecha == 0) bochecha->setSprite(nullptr);
    else if (corbochecha <= 5) bochecha->setSprite(eng::resources::sprite("boneca_b" + std::to_string(corbochecha)));
    if (corbochecha > 5) corbochecha = 1;

    tingir(corbatom, true, *batom);
    tingir(corblusa, true, *blusa);
    tingir(corcabelo, true, *cabelo);
}

ENG_BEHAVIOUR(jogo4_8controle, acessorio, brinco, corpo, olho, sombra, bochecha, batom, blusa, cabelo)
