// The rooms and their games, listed once: the menu's windows, the room screens' tiles, the back
// buttons, the interface operations and the checks of the scenes they lead to all read it.
// A new room is its folder under rooms/, one row in catalogo.cpp and its scenes.
#pragma once

#include <string>
#include <vector>

namespace catalogo {

// Game G of room R (both counted from 1, written without a leading zero).
struct Jogo {
    int quarto = 0;        // R
    int numero = 0;        // G, its tile's place in the room
    std::string cena;      // its scene, "jogoR_G"
    std::string botao;     // its tile on the room screen, "qRbG"
    std::string operacao;  // the interface operation that opens it, "quartoR_G"
};

// Room R: its screen and its games in tile order.
struct Quarto {
    int numero = 0;          // R, its place in the menu
    std::string pasta;       // its folder under rooms/ and assets/sprites/
    std::string cena;        // its screen, "quartoR"
    std::string janela;      // its shop window in "menu", "quarR"
    std::string operacao;    // the interface operation that opens it, "quartoR"
    std::vector<Jogo> jogos;
};

// An interface operation and the scene it opens.
struct Operacao {
    std::string nome;
    std::string cena;
};

// Every room, in the menu's order.
const std::vector<Quarto>& quartos();
// Every operation: the rooms', then each room's games'.
const std::vector<Operacao>& operacoes();

// The room a game scene belongs to; null for any other scene (a room, the menu).
const Quarto* quartoDoJogo(const std::string& cena);
// The game a room tile opens; null for a name that is no tile.
const Jogo* jogoDoBotao(const std::string& botao);
// The operation of that name; null if there is none.
const Operacao* operacao(const std::string& nome);

// The scenes a screen's buttons lead to, the likeliest first: from "menu" the rooms; from a
// room its games in tile order, then "menu"; from a game its room, the next game of the room,
// then "menu". Nothing for any other scene.
std::vector<std::string> destinos(const std::string& cena);

// The scenes of the room screens, and of every game, in the order above.
std::vector<std::string> cenasDosQuartos();
std::vector<std::string> cenasDosJogos();

}  // namespace catalogo
