// What the sports room's games share: the pictures and sounds their code loads by path while it
// plays (the content check cannot see these, so a renamed file would only show as a silent ball
// or an empty sprite), every game opening quiet, and every toy staying on screen when left
// alone.
#include "game_test.h"

#include <cmath>

using namespace gametest;

namespace {

TEST(ConteudoDosEsportes, TudoQueOCodigoCarregaExiste) {
    AppRun run;
    const char* sons[] = {"fx/splash", "fx/martelo_fail", "fx/basquete_bola", "fx/basquete_aro", "fx/basquete_cesta",
                          "fx/basquete_acerto", "fx/chute", "fx/gol", "fx/flecha1", "fx/flecha2", "fx/remando",
                          "fx/skate1", "fx/skate2", "fx/skate3", "fx/pinball_flipper", "fx/pinbal0", "fx/pinbal1",
                          "fx/pinbal2"};
    for (const char* s : sons) {
        std::string erro;
        const eng::AudioClip* c = run->assets().clip(s, erro);
        ASSERT_NE(c, nullptr) << s << ": " << erro;
        EXPECT_GT(c->length(), 0.08) << s;
    }
    const char* imagens[] = {"brinquedo9_6", "brinquedo9_7", "cesta", "cestaverde", "marte4", "marte5", "marte6",
                             "marte7", "marte8", "brinquedo2_2", "brinquedo2_2a", "brinquedo2_4", "brinquedo2_4a",
                             "brinquedo2_5", "brinquedo2_5a", "brinquedo2_7", "brinquedo2_7a", "brinquedo2_11",
                             "brinquedo2_10a"};
    for (const char* s : imagens) {
        std::string erro;
        EXPECT_NE(run->assets().sprite(s, erro), nullptr) << s << ": " << erro;
    }
}

// Left alone for a while on every screen the game ships for, each game's toy stays where a
// child can see and reach it: nothing rolls, falls or drifts away before the first touch.
TEST(CenasDosEsportes, CadaBrinquedoFicaNaTelaSemNinguemTocar) {
    const std::pair<const char*, const char*> brinquedos[] = {
        {"jogo2_1", "bola"}, {"jogo2_2", "bola"},  {"jogo2_3", "flecha"}, {"jogo2_4", "bola"},     {"jogo2_5", "bola"},
        {"jogo2_5", "peca"}, {"jogo2_7", "kart"},   {"jogo2_8", "isca"},     {"jogo2_9", "skatista"},
        {"jogo2_9", "peca6"}, {"jogo2_10", "bola"}};
    for (const Screen& tela : kScreens)
        for (const auto& [cena, nome] : brinquedos) {
            SCOPED_TRACE(std::string(cena) + " " + nome + " " + tela.name());
            AppRun run;
            ASSERT_TRUE(run.openOn(tela, cena));
            eng::Vec2 antes = xy(run.object(nome));
            run.seconds(5);
            EXPECT_EQ(run.scene(), cena);
            eng::Vec2 depois = xy(run.object(nome));
            EXPECT_LT(std::fabs(depois.x - antes.x) + std::fabs(depois.y - antes.y), 2.5f);
            const auto [tela0, tela1] = screenInWorld();
            EXPECT_TRUE(depois.x > tela0.x && depois.x < tela1.x && depois.y > tela0.y && depois.y < tela1.y)
                << depois.x << ", " << depois.y;
        }
}

}  // namespace
