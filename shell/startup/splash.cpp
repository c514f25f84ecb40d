#include "shell/startup/splash.h"

void splash::start() {
    // The menu intro plays once per run: a fresh start clears the flag.
    eng::settings::setInt("animmenu", 0);
    eng::settings::setInt("intro", 0);
    eng::time::setTargetFrameRate(300);
}

void splash::update() {
    // Polled every frame until the load happens; there is no skip.
    if (splashanim->currentStateName() == "splash2") eng::scene::load("menu");
}

ENG_BEHAVIOUR(splash, splashanim)

static const bool cenaVerificada = eng::Assets::addSceneLinks("splash", {"menu"});
static const bool cenaLidaAntes = eng::Assets::addLinksFrom([](const std::string& cena) {
    return cena == "splash" ? std::vector<std::string>{"menu"} : std::vector<std::string>{};
});
