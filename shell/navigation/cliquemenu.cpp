#include "shell/navigation/cliquemenu.h"

void cliquemenu::start() { fx = getComponent<eng::AudioSource>(); }

void cliquemenu::onPress() {
    fx->play();
    vai = true;
    anim->play("transicao");
}

void cliquemenu::update() {
    // The room opens when the transition is over, never at the press itself.
    if (!vai || anim->currentStateName() != "fim") return;
    const std::string& n = name();
    if (n == "quar1") eng::scene::load("quarto1");
    if (n == "quar2") eng::scene::load("quarto2");
    if (n == "quar3") eng::scene::load("quarto3");
    if (n == "quar4") eng::scene::load("quarto4");
}

ENG_BEHAVIOUR(cliquemenu, anim)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("cliquemenu", {"quarto1", "quarto2", "quarto3", "quarto4"});
