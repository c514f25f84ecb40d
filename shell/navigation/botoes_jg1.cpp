/*
 * Offers one operation by name. The text is compared in both chamar and temOperacao, so the two
 * must change together.
 */
#include "shell/navigation/botoes_jg1.h"

void botoes_jg1::voltar_quarto() { eng::scene::load("menu"); }

bool botoes_jg1::chamar(const std::string& acao) {
    if (acao != "voltar_quarto") return false;
    voltar_quarto();
    return true;
}

bool botoes_jg1::temOperacao(const std::string& acao) { return acao == "voltar_quarto"; }

ENG_BEHAVIOUR(botoes_jg1)

static const bool cenaVerificada = eng::Assets::addSceneLinks("botoes_jg1", {"menu"});
