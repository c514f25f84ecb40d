#include "rooms/music/jogo3_4clique.h"

#include <utility>

void jogo3_4clique::start() { som = getComponent<eng::AudioSource>(); }

// Only the touched triangle's trigger stays set; a place with another name just sounds.
void jogo3_4clique::onOverlapBegin(eng::Collider2D&) {
    static const std::pair<const char*, const char*> gatilhos[] = {
        {"clique", "triangulo2"}, {"clique2", "triangulo3"}, {"clique3", "triangulo1"}};
    for (const auto& [parte, gatilho] : gatilhos) {
        if (name() != parte) continue;
        anim->resetTrigger("triangulo1");
        anim->resetTrigger("triangulo2");
        anim->resetTrigger("triangulo3");
        anim->setTrigger(gatilho);
    }
    som->play();
}

ENG_BEHAVIOUR(jogo3_4clique, anim)
