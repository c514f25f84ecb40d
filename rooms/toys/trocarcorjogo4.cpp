/*
 * Keeps a colour number in cor and paints the sprite from it. start() and onPress() only draw the
 * number; update() turns it into a tint, so a tap shows at the next update.
 */
#include "rooms/toys/trocarcorjogo4.h"

#include <string>

#include "rooms/common/cena.h"

using eng::Color;

const Color trocarcorjogo4::cores[20] = {
    Color::rgba8(255, 0, 0),     Color::rgba8(0, 0, 255),     Color::rgba8(0, 255, 0),    Color::rgba8(255, 150, 0),
    Color::rgba8(0, 255, 255),   Color::rgba8(255, 0, 255),   Color::rgba8(240, 240, 240), Color::rgba8(40, 40, 40),
    Color::rgba8(255, 255, 0),   Color::rgba8(255, 0, 100),   Color::rgba8(127, 69, 0),   Color::rgba8(8, 86, 0),
    Color::rgba8(110, 27, 22),   Color::rgba8(75, 18, 115),   Color::rgba8(255, 200, 176), Color::rgba8(38, 98, 94),
    Color::rgba8(169, 254, 171), Color::rgba8(154, 38, 106),  Color::rgba8(154, 120, 38), Color::rgba8(0, 255, 156),
};

void trocarcorjogo4::start() {
    cor = eng::random::range(1, 20);
    trocar = cena::componente<eng::AudioSource>("brinquedo4_0");
    sr = getComponent<eng::SpriteRenderer>();
}

// Set again every frame: the table's colour wins over any other tint.
void trocarcorjogo4::update() {
    // The 0 that cor holds before start() fails this test and so never reads in front of the
    // table.
    if (cor >= 1 && cor <= 20) sr->color = cores[cor - 1];
}

void trocarcorjogo4::onPress() {
    // A part named "bolha" keeps its starting colour and stays silent.
    if (name() == "bolha") return;
    trocar->play();
    // The draw ignores the current colour, so a tap can give the same one again.
    cor = eng::random::range(1, 20);
    eng::debug::log("cor: " + std::to_string(cor));
}

ENG_BEHAVIOUR(trocarcorjogo4, trocar)
