// Clothes (scene "jogo4_9"): a clothing button puts its garment on the figure's layer, a worn
// garment tapped comes off, and every tap clicks.
#include "game_test.h"

using namespace gametest;

namespace {

class Roupas : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_9"));
        run.frames(2);
        clique = soundOf(run.object("som"));
    }
    std::string veste(const char* camada) { return imagePath(spriteOf(run.object(camada))); }
    eng::AudioSource* clique = nullptr;
};

// Every button, tapped as a child taps it, dresses its own layer; dresses and shirts share one.
TEST_F(Roupas, CadaBotaoVesteASuaPeca) {
    const char* tabela[][2] = {{"camisa", "camisa"}, {"vestido", "camisa"}, {"calca", "calca"}, {"sapato", "sapato"}};
    for (const auto& t : tabela)
        for (int i = 1; i <= 3; ++i) {
            std::string botao = t[0] + num(i);
            run.tapObject(botao);
            EXPECT_EQ(veste(t[1]), "troca_" + botao) << botao;
            EXPECT_TRUE(clique->isPlaying()) << botao;
        }
}

TEST_F(Roupas, UmaPecaVestidaTocadaSai) {
    // Where each worn garment lies on the figure.
    const std::pair<const char*, float> pecas[] = {{"camisa", 0.5f}, {"calca", -1.5f}, {"sapato", -2.6f}};
    for (const auto& [camada, altura] : pecas) {
        run.tap(xy(run.object(camada)) + eng::Vec2{0, altura});
        EXPECT_EQ(veste(camada), "") << camada;
    }
    run.tapObject("sapato2");
    EXPECT_EQ(veste("sapato"), "troca_sapato2");
}

TEST_F(Roupas, OMesmoBotaoDuasVezesClicaDuasVezes) {
    run.tapObject("calca3");
    run.frames(30);
    ASSERT_FALSE(clique->isPlaying());
    run.tapObject("calca3");
    EXPECT_EQ(veste("calca"), "troca_calca3");
    EXPECT_TRUE(clique->isPlaying());
}

// A child's turn on every screen: a dress, boots, the dress off again, a shirt and shorts; each
// button lies fully on the screen and clear of the shell's buttons.
TEST(RoupasNaTela, UmaCriancaVesteEDespe) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        run.setScreen(tela);
        ASSERT_TRUE(run.load("jogo4_9"));
        run.frames(2);
        run.tapObject("vestido2");
        run.tapObject("sapato3");
        EXPECT_EQ(imagePath(spriteOf(run.object("camisa"))), "troca_vestido2");
        run.tap(xy(run.object("camisa")) + eng::Vec2{0, 0.5f});  // the dress comes off
        EXPECT_EQ(imagePath(spriteOf(run.object("camisa"))), "");
        run.tapObject("camisa2");
        run.tapObject("calca2");
        EXPECT_EQ(imagePath(spriteOf(run.object("camisa"))), "troca_camisa2");
        EXPECT_EQ(imagePath(spriteOf(run.object("calca"))), "troca_calca2");
        EXPECT_EQ(imagePath(spriteOf(run.object("sapato"))), "troca_sapato3");
        EXPECT_EQ(run.scene(), "jogo4_9");
    }
}

}  // namespace
