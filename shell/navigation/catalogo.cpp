/*
 * Derives the scene, tile, window and operation names from the row numbers of one table. The table
 * is expanded once, and a second list flattens it into pairs of operation and scene. The lookups
 * scan these lists and return pointers into them, which stay valid because both lists are constant
 * and live until the program ends.
 */
#include "shell/navigation/catalogo.h"

namespace catalogo {

namespace {

struct Linha {
    const char* pasta;
    int jogos;
};

// One row a room, in the menu's order: the room's number is its place here, and every name of
// the room and its games follows from that number.
constexpr Linha kQuartos[] = {
    {"toys", 10},
    {"sports", 10},
    {"music", 10},
    {"dressup", 10},
};

std::vector<Quarto> montar() {
    std::vector<Quarto> quartos;
    int r = 0;
    for (const Linha& l : kQuartos) {
        // The count is raised before use, so the second row is room 2 and its seventh game gets
        // "jogo2_7", "q2b7" and "quarto2_7". Reordering rows therefore renames their scenes.
        const std::string R = std::to_string(++r);
        Quarto q{r, l.pasta, "quarto" + R, "quar" + R, "quarto" + R, {}};
        for (int g = 1; g <= l.jogos; ++g) {
            const std::string G = std::to_string(g);
            q.jogos.push_back({r, g, "jogo" + R + "_" + G, "q" + R + "b" + G, "quarto" + R + "_" + G});
        }
        quartos.push_back(std::move(q));
    }
    return quartos;
}

}  // namespace

// Built on first use: the scene checks of other files ask for it while statics are initialised.
const std::vector<Quarto>& quartos() {
    static const std::vector<Quarto> todos = montar();
    return todos;
}

const std::vector<Operacao>& operacoes() {
    static const std::vector<Operacao> todas = [] {
        std::vector<Operacao> ops;
        // Two passes keep the rooms ahead of all games: 4 rooms of 10 games give 4 + 40 entries.
        for (const Quarto& q : quartos()) ops.push_back({q.operacao, q.cena});
        for (const Quarto& q : quartos())
            for (const Jogo& j : q.jogos) ops.push_back({j.operacao, j.cena});
        return ops;
    }();
    return todas;
}

const Quarto* quartoDoJogo(const std::string& cena) {
    for (const Quarto& q : quartos())
        for (const Jogo& j : q.jogos)
            if (j.cena == cena) return &q;
    return nullptr;
}

const Jogo* jogoDoBotao(const std::string& botao) {
    for (const Quarto& q : quartos())
        for (const Jogo& j : q.jogos)
            if (j.botao == botao) return &j;
    return nullptr;
}

const Operacao* operacao(const std::string& nome) {
    for (const Operacao& o : operacoes())
        if (o.nome == nome) return &o;
    return nullptr;
}

std::vector<std::string> destinos(const std::string& cena) {
    std::vector<std::string> out;
    if (cena == "menu") return cenasDosQuartos();
    for (const Quarto& q : quartos()) {
        if (cena == q.cena) {
            for (const Jogo& j : q.jogos) out.push_back(j.cena);
            out.push_back("menu");
            return out;
        }
        for (std::size_t g = 0; g < q.jogos.size(); ++g)
            if (cena == q.jogos[g].cena) {
                out.push_back(q.cena);
                // From "jogo2_3" the list is "quarto2", "jogo2_4", "menu"; the last game,
                // "jogo2_10", has no next one, so it gives just "quarto2" and "menu".
                if (g + 1 < q.jogos.size()) out.push_back(q.jogos[g + 1].cena);
                out.push_back("menu");
                return out;
            }
    }
    return out;
}

std::vector<std::string> cenasDosQuartos() {
    std::vector<std::string> cenas;
    for (const Quarto& q : quartos()) cenas.push_back(q.cena);
    return cenas;
}

std::vector<std::string> cenasDosJogos() {
    std::vector<std::string> cenas;
    for (const Quarto& q : quartos())
        for (const Jogo& j : q.jogos) cenas.push_back(j.cena);
    return cenas;
}

}  // namespace catalogo
