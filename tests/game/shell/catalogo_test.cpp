// The catalogue of rooms and games: the names it gives follow the rule the scenes are written
// to (game G of room R), and each row names the room's own folders.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/navigation/catalogo.h"
#include "game_test.h"

using namespace gametest;

TEST(Catalogo, RoomsAreNumberedInTheMenusOrderAndNamedAfterTheirNumber) {
    struct Case {
        int room;
        const char* cena;
        const char* janela;
    };
    const Case cases[] = {
        {1, "quarto1", "quar1"}, {2, "quarto2", "quar2"}, {3, "quarto3", "quar3"}, {4, "quarto4", "quar4"}};
    const auto& quartos = catalogo::quartos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cena);
        ASSERT_GE(static_cast<int>(quartos.size()), c.room);
        const catalogo::Quarto& q = quartos[c.room - 1];
        EXPECT_EQ(q.numero, c.room);
        EXPECT_EQ(q.cena, c.cena);
        EXPECT_EQ(q.janela, c.janela);
        EXPECT_EQ(q.operacao, c.cena) << "the operation of a room is named as its scene";
    }
}

TEST(Catalogo, GamesAreNamedByRoomAndNumberWithoutALeadingZero) {
    struct Case {
        int room, game;
        const char* cena;
        const char* botao;
        const char* operacao;
    };
    const Case cases[] = {{1, 1, "jogo1_1", "q1b1", "quarto1_1"},      {1, 9, "jogo1_9", "q1b9", "quarto1_9"},
                          {1, 10, "jogo1_10", "q1b10", "quarto1_10"},  {2, 5, "jogo2_5", "q2b5", "quarto2_5"},
                          {2, 7, "jogo2_7", "q2b7", "quarto2_7"},      {3, 7, "jogo3_7", "q3b7", "quarto3_7"},
                          {4, 10, "jogo4_10", "q4b10", "quarto4_10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cena);
        ASSERT_GE(static_cast<int>(catalogo::quartos().size()), c.room);
        const catalogo::Quarto& q = catalogo::quartos()[c.room - 1];
        ASSERT_GE(static_cast<int>(q.jogos.size()), c.game);
        const catalogo::Jogo& j = q.jogos[c.game - 1];
        EXPECT_EQ(j.quarto, c.room);
        EXPECT_EQ(j.numero, c.game);
        EXPECT_EQ(j.cena, c.cena);
        EXPECT_EQ(j.botao, c.botao);
        EXPECT_EQ(j.operacao, c.operacao);
        EXPECT_EQ(catalogo::quartoDoJogo(c.cena), &q);
        EXPECT_EQ(catalogo::jogoDoBotao(c.botao), &j);
        const catalogo::Operacao* o = catalogo::operacao(c.operacao);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->cena, c.cena);
    }
}

// A row's folder is where the room's games keep their art, one folder a game with its backdrop,
// and where its behaviours live.
TEST(Catalogo, EachRoomsFolderHoldsItsGamesArtAndItsBehaviours) {
    const std::filesystem::path assets = GAME_SOURCE_ASSETS;
    for (const catalogo::Quarto& q : catalogo::quartos()) {
        SCOPED_TRACE(q.cena + " " + q.pasta);
        EXPECT_TRUE(std::filesystem::is_directory(assets.parent_path() / "rooms" / q.pasta));
        for (const catalogo::Jogo& j : q.jogos) {
            const std::string backdrop = "cenario" + num(j.quarto) + "_" + num(j.numero) + ".svg";
            EXPECT_TRUE(std::filesystem::is_regular_file(assets / "sprites" / q.pasta / j.cena / backdrop)) << j.cena;
        }
    }
}

// What the engine reads ahead while a screen is at rest: where its buttons go, the likeliest
// first, every one a scene of the content (one that is not there would only be read in vain).
TEST(Catalogo, EachScreenLeadsToTheScenesItsButtonsOpen) {
    struct Case {
        const char* cena;
        std::vector<std::string> destinos;
    };
    const Case cases[] = {
        {"splash", {"menu"}},
        {"menu", {"quarto1", "quarto2", "quarto3", "quarto4"}},
        {"quarto2", {"jogo2_1", "jogo2_2", "jogo2_3", "jogo2_4", "jogo2_5", "jogo2_6", "jogo2_7", "jogo2_8", "jogo2_9",
                     "jogo2_10", "menu"}},
        {"jogo3_4", {"quarto3", "jogo3_5", "menu"}},
        {"jogo4_10", {"quarto4", "menu"}},  // the last game of its room
        {"jogo9_1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cena);
        EXPECT_EQ(eng::Assets::linksFrom(c.cena), c.destinos);
    }
    eng::EngineOptions o;
    o.assetDir = content();
    eng::Engine e(o);
    const std::vector<std::string> known = e.assets().sceneNames();
    ASSERT_FALSE(known.empty());
    for (const std::string& cena : known)
        for (const std::string& d : eng::Assets::linksFrom(cena))
            EXPECT_TRUE(std::binary_search(known.begin(), known.end(), d)) << cena << " leads to " << d;
}
