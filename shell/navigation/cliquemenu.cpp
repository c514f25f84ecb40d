#include "shell/navigation/cliquemenu.h"

#include "shell/navigation/catalogo.h"

void cliquemenu::start() { fx = getComponent<eng::AudioSource>(); }

void cliquemenu::onPress() {
    fx->play();
    vai = true;
    anim->play("transicao");
}

void cliquemenu::update() {
    // The room opens when the transition is over, never at the press itself.
    if (!vai || anim->currentStateName() != "fim") return;
    for (const catalogo::Quarto& q : catalogo::quartos())
        if (name() == q.janela) eng::scene::load(q.cena);
}

ENG_BEHAVIOUR(cliquemenu, anim)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("cliquemenu", catalogo::cenasDosQuartos());
