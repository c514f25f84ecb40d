// The interface buttons' operations, one scene each, and the table that names them for botaoacao.
#include "shell/navigation/menu.h"

void menu::quarto1() { eng::scene::load("quarto1"); }
void menu::quarto2() { eng::scene::load("quarto2"); }
void menu::quarto3() { eng::scene::load("quarto3"); }
void menu::quarto4() { eng::scene::load("quarto4"); }
void menu::quarto1_1() { eng::scene::load("jogo1_1"); }
void menu::quarto1_2() { eng::scene::load("jogo1_2"); }
void menu::quarto1_3() { eng::scene::load("jogo1_3"); }
void menu::quarto1_4() { eng::scene::load("jogo1_4"); }
void menu::quarto1_5() { eng::scene::load("jogo1_5"); }
void menu::quarto1_6() { eng::scene::load("jogo1_6"); }
void menu::quarto1_7() { eng::scene::load("jogo1_7"); }
void menu::quarto1_8() { eng::scene::load("jogo1_8"); }
void menu::quarto1_9() { eng::scene::load("jogo1_9"); }
void menu::quarto1_10() { eng::scene::load("jogo1_10"); }
void menu::quarto2_1() { eng::scene::load("jogo2_1"); }
void menu::quarto2_2() { eng::scene::load("jogo2_2"); }
void menu::quarto2_3() { eng::scene::load("jogo2_3"); }
void menu::quarto2_4() { eng::scene::load("jogo2_4"); }
void menu::quarto2_5() { eng::scene::load("jogo2_5"); }
void menu::quarto2_6() { eng::scene::load("jogo2_6"); }
void menu::quarto2_7() { eng::scene::load("jogo2_7"); }
void menu::quarto2_8() { eng::scene::load("jogo2_8"); }
void menu::quarto2_9() { eng::scene::load("jogo2_9"); }
void menu::quarto2_10() { eng::scene::load("jogo2_10"); }
void menu::quarto3_1() { eng::scene::load("jogo3_1"); }
void menu::quarto3_2() { eng::scene::load("jogo3_2"); }
void menu::quarto3_3() { eng::scene::load("jogo3_3"); }
void menu::quarto3_4() { eng::scene::load("jogo3_4"); }
void menu::quarto3_5() { eng::scene::load("jogo3_5"); }
void menu::quarto3_6() { eng::scene::load("jogo3_6"); }
void menu::quarto3_7() { eng::scene::load("jogo3_7"); }
void menu::quarto3_8() { eng::scene::load("jogo3_8"); }
void menu::quarto3_9() { eng::scene::load("jogo3_9"); }
void menu::quarto3_10() { eng::scene::load("jogo3_10"); }
void menu::quarto4_1() { eng::scene::load("jogo4_1"); }
void menu::quarto4_2() { eng::scene::load("jogo4_2"); }
void menu::quarto4_3() { eng::scene::load("jogo4_3"); }
void menu::quarto4_4() { eng::scene::load("jogo4_4"); }
void menu::quarto4_5() { eng::scene::load("jogo4_5"); }
void menu::quarto4_6() { eng::scene::load("jogo4_6"); }
void menu::quarto4_7() { eng::scene::load("jogo4_7"); }
void menu::quarto4_8() { eng::scene::load("jogo4_8"); }
void menu::quarto4_9() { eng::scene::load("jogo4_9"); }
void menu::quarto4_10() { eng::scene::load("jogo4_10"); }

namespace {

struct Operacao {
    const char* nome;
    void (menu::*fazer)();
};

const Operacao kOperacoes[] = {
    {"quarto1", &menu::quarto1},
    {"quarto2", &menu::quarto2},
    {"quarto3", &menu::quarto3},
    {"quarto4", &menu::quarto4},
    {"quarto1_1", &menu::quarto1_1},
    {"quarto1_2", &menu::quarto1_2},
    {"quarto1_3", &menu::quarto1_3},
    {"quarto1_4", &menu::quarto1_4},
    {"quarto1_5", &menu::quarto1_5},
    {"quarto1_6", &menu::quarto1_6},
    {"quarto1_7", &menu::quarto1_7},
    {"quarto1_8", &menu::quarto1_8},
    {"quarto1_9", &menu::quarto1_9},
    {"quarto1_10", &menu::quarto1_10},
    {"quarto2_1", &menu::quarto2_1},
    {"quarto2_2", &menu::quarto2_2},
    {"quarto2_3", &menu::quarto2_3},
    {"quarto2_4", &menu::quarto2_4},
    {"quarto2_5", &menu::quarto2_5},
    {"quarto2_6", &menu::quarto2_6},
    {"quarto2_7", &menu::quarto2_7},
    {"quarto2_8", &menu::quarto2_8},
    {"quarto2_9", &menu::quarto2_9},
    {"quarto2_10", &menu::quarto2_10},
    {"quarto3_1", &menu::quarto3_1},
    {"quarto3_2", &menu::quarto3_2},
    {"quarto3_3", &menu::quarto3_3},
    {"quarto3_4", &menu::quarto3_4},
    {"quarto3_5", &menu::quarto3_5},
    {"quarto3_6", &menu::quarto3_6},
    {"quarto3_7", &menu::quarto3_7},
    {"quarto3_8", &menu::quarto3_8},
    {"quarto3_9", &menu::quarto3_9},
    {"quarto3_10", &menu::quarto3_10},
    {"quarto4_1", &menu::quarto4_1},
    {"quarto4_2", &menu::quarto4_2},
    {"quarto4_3", &menu::quarto4_3},
    {"quarto4_4", &menu::quarto4_4},
    {"quarto4_5", &menu::quarto4_5},
    {"quarto4_6", &menu::quarto4_6},
    {"quarto4_7", &menu::quarto4_7},
    {"quarto4_8", &menu::quarto4_8},
    {"quarto4_9", &menu::quarto4_9},
    {"quarto4_10", &menu::quarto4_10},
};

const Operacao* procurar(const std::string& acao) {
    for (const Operacao& o : kOperacoes)
        if (acao == o.nome) return &o;
    return nullptr;
}

}  // namespace

bool menu::chamar(const std::string& acao) {
    const Operacao* o = procurar(acao);
    if (!o) return false;
    (this->*(o->fazer))();
    return true;
}

bool menu::temOperacao(const std::string& acao) { return procurar(acao) != nullptr; }

ENG_BEHAVIOUR(menu)

// The operations above open every room and every game of the four rooms.
static const bool cenasVerificadas = eng::Assets::addSceneLinks("menu", [] {
    std::vector<std::string> cenas;
    for (int q = 1; q <= 4; ++q) {
        cenas.push_back("quarto" + std::to_string(q));
        for (int j = 1; j <= 10; ++j) cenas.push_back("jogo" + std::to_string(q) + "_" + std::to_string(j));
    }
    return cenas;
}());
