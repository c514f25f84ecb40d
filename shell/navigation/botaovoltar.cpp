#include "shell/navigation/botaovoltar.h"

#include "shell/navigation/catalogo.h"

void botaovoltar::onRelease() {
    // Outside a game (a room, the menu) there is no room to go back to and nothing happens.
    if (const catalogo::Quarto* q = catalogo::quartoDoJogo(eng::scene::activeName())) eng::scene::load(q->cena);
}

ENG_BEHAVIOUR(botaovoltar)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("botaovoltar", [] {
    std::vector<std::string> cenas = catalogo::cenasDosJogos();
    for (const std::string& c : catalogo::cenasDosQuartos()) cenas.push_back(c);
    return cenas;
}());
