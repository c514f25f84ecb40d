#include "shell/navigation/cliquequarto.h"

#include "shell/navigation/catalogo.h"

void cliquequarto::update() {
    if (name() != "mutar") return;
    // Read every frame, so the icon always agrees with the store, whoever changed it.
    mutar = eng::settings::getInt("mutar");
    // 2 is the passing value of the cycle; any other value but 0 and 1 (a damaged or hand-edited
    // file) is put back the same way, so neither the icon nor the music stays stuck.
    if (mutar != 0 && mutar != 1) eng::settings::setInt("mutar", 0);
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
    // Wrapping, not overflowing, past the largest value: it is a stray value all the same.
    if (n == "mutar") eng::settings::setInt("mutar", static_cast<int>(static_cast<unsigned>(mutar) + 1u));
    // The game tiles, tested after the names above.
    if (const catalogo::Jogo* j = catalogo::jogoDoBotao(n)) eng::scene::load(j->cena);
}

ENG_BEHAVIOUR(cliquequarto)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("cliquequarto", [] {
    std::vector<std::string> cenas = {"quarto1", "menu"};
    for (const std::string& c : catalogo::cenasDosJogos()) cenas.push_back(c);
    return cenas;
}());
