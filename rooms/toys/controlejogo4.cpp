#include "rooms/toys/controlejogo4.h"

ENG_CLASS_STATE(controlejogo4, boca, 1)
ENG_CLASS_STATE(controlejogo4, olho, 1)

void controlejogo4::start() {
    boca = 1;
    olho = 1;
}

// A button may push a counter one past either end; it comes back here, so the face stops at its
// first or last shape instead of wrapping round.
void controlejogo4::update() {
    if (boca <= 0) boca = 1;
    if (boca > 10) boca = 10;
    if (olho <= 0) olho = 1;
    if (olho > 10) olho = 10;
}

ENG_BEHAVIOUR(controlejogo4)
