/*
 * Looks operation names up in the catalogue and loads the scene found there; the same catalogue
 * supplies the scene links.
 */
#include "shell/navigation/menu.h"

#include "shell/navigation/catalogo.h"

bool menu::chamar(const std::string& acao) {
    const catalogo::Operacao* o = catalogo::operacao(acao);
    // An unknown name loads nothing and returns false.
    if (!o) return false;
    eng::scene::load(o->cena);
    return true;
}

bool menu::temOperacao(const std::string& acao) { return catalogo::operacao(acao) != nullptr; }

ENG_BEHAVIOUR(menu)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("menu", [] {
    std::vector<std::string> cenas;
    for (const catalogo::Operacao& o : catalogo::operacoes()) cenas.push_back(o.cena);
    return cenas;
}());
