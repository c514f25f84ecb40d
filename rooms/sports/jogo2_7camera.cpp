/*
 * The buttons and the lawn are attached before the first move, so that it carries them along; the
 * camera keeps its own z.
 */
#include "rooms/sports/jogo2_7camera.h"

void jogo2_7camera::start() {
    if (interface) interface->setParent(&transform());
    if (fundo) fundo->setParent(&transform());
    lateUpdate();
}

void jogo2_7camera::lateUpdate() {
    if (!alvo) return;
    eng::Vec3 a = alvo->position();
    transform().setPosition({a.x, a.y, transform().position().z});
}

ENG_BEHAVIOUR(jogo2_7camera, alvo, interface, fundo)
