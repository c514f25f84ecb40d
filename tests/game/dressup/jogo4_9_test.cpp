// Clothes (scene "jogo4_9"): a clothing button puts its garment on the figure's layer, a worn
// garment tapped comes off, and every tap clicks.
#include "game_test.h"

#include <map>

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

// A tap takes off the garment the child sees under the finger, whichever one's touch area it
// lands in: a dress's skirt hides the trousers under it, the trouser legs show below its hem and
// above the shoes, a shirt's hem ends above the trousers' waist. Points are on the figure's
// canvas (the worn layers all stand at its middle), from the art.
TEST_F(Roupas, UmToqueTiraAPecaQueACriancaVe) {
    struct Caso {
        const char* veste;  // the button tapped first
        eng::Vec2 ponto;    // from the middle of the worn layers
        const char* sai;    // the layer that comes off; the others stay as they were
    };
    const Caso casos[] = {
        {"vestido1", {0, -1.0f}, "camisa"},     // the skirt, over the trousers' top
        {"vestido2", {0.7f, -1.7f}, "camisa"},  // the skirt near its hem, to one side
        {"vestido3", {-0.3f, -1.9f}, "camisa"}, // the skirt over a trouser leg
        {"vestido1", {0.3f, -2.4f}, "calca"},   // a trouser leg below the hem
        {"vestido2", {-0.3f, -2.6f}, "calca"},  // just above the shoes
        {"camisa2", {0, -1.1f}, "calca"},       // just under the shirt's hem
        {"camisa3", {0, 0.3f}, "camisa"},
        {"vestido1", {0.35f, -2.9f}, "sapato"}, // a shoe
    };
    const char* camadas[] = {"camisa", "calca", "sapato"};
    const eng::Vec2 meio = xy(run.object("camisa"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.veste) + " at " + std::to_string(c.ponto.x) + ", " + std::to_string(c.ponto.y));
        run.tapObject(c.veste);
        run.tapObject("calca1");
        run.tapObject("sapato1");
        std::map<std::string, std::string> antes;
        for (const char* l : camadas) antes[l] = veste(l);
        run.tap(meio + c.ponto);
        for (const char* l : camadas) EXPECT_EQ(veste(l), l == std::string(c.sai) ? "" : antes[l]) << l;
    }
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
        ASSERT_TRUE(run.openOn(tela, "jogo4_9"));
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
