// The catalogue of rooms and games: the names it gives follow the rule the scenes are written
// to (game G of room R), and each row names the room's own folders.
#include <filesystem>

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
