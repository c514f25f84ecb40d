#include "shell/navigation/botaoacao.h"

#include "shell/navigation/botoes_jg1.h"
#include "shell/navigation/menu.h"

std::string botaoacao::problema() const {
    eng::GameObject* g = alvo.get();
    if (!g) return "\"alvo\" names no object";
    if (g->getComponent<menu>() && menu::temOperacao(acao)) return "";
    if (g->getComponent<botoes_jg1>() && botoes_jg1::temOperacao(acao)) return "";
    // Built up with += : GCC 12 warns wrongly about "literal" + std::string when optimising.
    std::string why = "\"";
    why += g->path();
    why += "\" has no operation \"";
    why += acao;
    why += "\" (menu or botoes_jg1)";
    return why;
}

void botaoacao::start() {
    // A button wired to nothing would be a dead button for the child: say so where it is.
    std::string p = problema();
    if (!p.empty())
        eng::reportError("botaoacao on \"" + gameObject().path() + "\" in scene \"" + eng::scene::activeName() +
                         "\": " + p);
}

bool botaoacao::executar() {
    eng::GameObject* g = alvo.get();
    if (!g) return false;
    if (auto* m = g->getComponent<menu>(); m && m->chamar(acao)) return true;
    if (auto* b = g->getComponent<botoes_jg1>(); b && b->chamar(acao)) return true;
    return false;
}

void botaoacao::onRelease() {
    // Let go over the button itself: a click. Slid off first: nothing, as interface buttons do.
    if (engine().input().releasedOverPressed()) executar();
}

ENG_BEHAVIOUR(botaoacao, alvo, acao)

// --check asks every scene's buttons what start() asks, at the place of their operation's name.
static const bool acoesVerificadas = eng::Assets::addValueCheck(
    "botaoacao", "acao", [](const eng::Component& c) { return static_cast<const botaoacao&>(c).problema(); });
