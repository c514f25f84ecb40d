#include "shell/navigation/cliquequarto.h"

#include "shell/navigation/catalogo.h"

void cliquequarto::update() {
    if (name() != "mutar") return;
    // Read every frame, so the icon always agrees with the store, whoever changed it.
    mutar = eng::settings::getInt("mutar");
    if (mutar >= 2) eng::settings::setInt("mutar", 0);  // the passing value of the cycle
    if (mutar == 0) {
        sr = getComponent<eng::UIImage>();
        sr->setSprite(eng::resources::sprite("btmuteon"));
    }
    if (mutar == 1) {
        sr = getComponent<eng::UIImage>();
        sr->setSprite(eng::resources::sprite("btmuteoff"));
    }
}

void cliquequarto::onRelease() {
    // A load happens at the end of the frame, so every test below still sees this scene.
    const std::string& n = name();
    if (n == "voltar1") eng::scene::load("quarto1");
    if (n == "menu") eng::scene::load("menu");
    if (n == "menu2") eng::scene::load("menu");
    if (n == "mutar") eng::settings::setInt("mutar", mutar + 1);
    // The game tiles, tested after the names above.
    if (const catalogo::Jogo* j = catalogo::jogoDoBotao(n)) eng::scene::load(j->cena);
}

ENG_BEHAVIOUR(cliquequarto)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("cliquequarto", [] {
    std::vector<std::string> cenas = {"quarto1", "menu"};
    for (const std::string& c : catalogo::cenasDosJogos()) cenas.push_back(c);
    return cenas;
}());
