/*
 * Swaps the intro for the menu when the intro reaches "fim", or at the first update if animmenu
 * was non-zero.
 */
#include "shell/startup/controlemenu.h"

void controlemenu::start() { animmenu = eng::settings::getInt("animmenu"); }

void controlemenu::update() {
    if (animmenu == 0) {
        if (splash->currentStateName() != "fim") return;
        eng::settings::setInt("animmenu", 1);
    }
    splash->gameObject().setActive(false);
    menu->gameObject().setActive(true);
}

ENG_BEHAVIOUR(controlemenu, splash, menu)
