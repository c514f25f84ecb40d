#include "shell/navigation/cliquequarto.h"

namespace {

struct Destino {
    const char* botao;
    const char* cena;
};

// Tested top to bottom after "voltar1", "menu", "menu2" and "mutar".
const Destino kJogos[] = {
    {"q1b1", "jogo1_1"}, {"q1b2", "jogo1_2"}, {"q1b3", "jogo1_3"}, {"q1b4", "jogo1_4"}, {"q1b5", "jogo1_5"},
    {"q1b6", "jogo1_6"}, {"q1b7", "jogo1_7"}, {"q1b8", "jogo1_8"}, {"q1b9", "jogo1_9"}, {"q1b10", "jogo1_10"},
    {"q2b1", "jogo2_1"}, {"q2b2", "jogo2_2"}, {"q2b3", "jogo2_3"}, {"q2b4", "jogo2_4"}, {"q2b5", "jogo2_5"},
    {"q2b6", "jogo2_6"}, {"q2b7", "jogo2_7"}, {"q2b8", "jogo2_8"}, {"q2b9", "jogo2_9"}, {"q2b10", "jogo2_10"},
    {"q3b1", "jogo3_1"}, {"q3b2", "jogo3_2"}, {"q3b3", "jogo3_3"}, {"q3b4", "jogo3_4"}, {"q3b5", "jogo3_5"},
    {"q3b6", "jogo3_6"}, {"q3b7", "jogo3_7"}, {"q3b8", "jogo3_8"}, {"q3b9", "jogo3_9"}, {"q3b10", "jogo3_10"},
    {"q4b1", "jogo4_1"}, {"q4b2", "jogo4_2"}, {"q4b3", "jogo4_3"}, {"q4b4", "jogo4_4"}, {"q4b5", "jogo4_5"},
    {"q4b6", "jogo4_6"}, {"q4b7", "jogo4_7"}, {"q4b8", "jogo4_8"}, {"q4b9", "jogo4_9"}, {"q4b10", "jogo4_10"},
};

}  // namespace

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
    for (const Destino& d : kJogos)
        if (n == d.botao) eng::scene::load(d.cena);
}

ENG_BEHAVIOUR(cliquequarto)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("cliquequarto", [] {
    std::vector<std::string> cenas = {"quarto1", "menu"};
    for (const Destino& d : kJogos) cenas.push_back(d.cena);
    return cenas;
}());
