// The face builder (scene "jogo1_4"): the arms step the mouth and the ears step the eyes
// through ten shapes each, stopping at both ends; a tap on a coloured part gives it a new colour.
#include "rooms/toys/controlejogo4.h"
#include "rooms/toys/trocarcorjogo4.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Rosto : public GameTest {
protected:
    void SetUp() override {
        // Left over from an earlier visit: the scene's start puts them back to 1.
        controlejogo4::boca = 7;
        controlejogo4::olho = 0;
        ASSERT_TRUE(run.load("jogo1_4"));
        run.frames(2);
    }
    // A tap on a button, then frames until its bounce is over.
    void tocar(const std::string& botao) {
        eng::GameObject* g = run.find(botao);
        ASSERT_NE(g, nullptr) << botao;
        run.tap(xy(g));
        for (int i = 0; i < 60 && animState(g) != "normal"; ++i) run.frames();
    }
};

TEST_F(Rosto, ComecaNaPrimeiraBocaENosPrimeirosOlhos) {
    EXPECT_EQ(controlejogo4::boca, 1);
    EXPECT_EQ(controlejogo4::olho, 1);
    EXPECT_EQ(animState(run.object("boca")), "boca1");
    EXPECT_EQ(animState(run.object("olho")), "olho1");
}

TEST_F(Rosto, BracosEOrelhasAndamPelasDezFormasEParamNasPontas) {
    struct Par {
        const char* mais;
        const char* menos;
        const char* alvo;
        const char* prefixo;
        const char* imagem;
        int* contador;
    } pares[] = {{"bocadireita", "bocaesquerda", "boca", "boca", "toy_boca", &controlejogo4::boca},
                 {"botaodireita", "botaoesquerda", "olho", "olho", "toy_olhos", &controlejogo4::olho}};
    for (const auto& p : pares) {
        SCOPED_TRACE(p.alvo);
        eng::GameObject* alvo = run.object(p.alvo);
        for (int n = 2; n <= 10; ++n) {
            tocar(p.mais);
            EXPECT_EQ(*p.contador, n);
            EXPECT_EQ(animState(alvo), p.prefixo + std::to_string(n));
            EXPECT_EQ(imagePath(spriteOf(alvo)), p.imagem + std::to_string(n));
        }
        // One past the last shape: the press sounds, the face stays, the counter comes back.
        soundOf(run.object("brinquedo4_1"))->stop();
        tocar(p.mais);
        EXPECT_TRUE(soundOf(run.object("brinquedo4_1"))->isPlaying());
        EXPECT_EQ(*p.contador, 10);
        EXPECT_EQ(animState(alvo), p.prefixo + std::string("10"));
        for (int n = 9; n >= 1; --n) {
            tocar(p.menos);
            EXPECT_EQ(*p.contador, n);
            EXPECT_EQ(animState(alvo), p.prefixo + std::to_string(n));
        }
        tocar(p.menos);
        EXPECT_EQ(*p.contador, 1);
        EXPECT_EQ(animState(alvo), p.prefixo + std::string("1"));
    }
}

TEST_F(Rosto, NoFimDaFilaOContadorPassaUmQuadroDaPontaEVolta) {
    controlejogo4::boca = 10;  // the mouth itself still shows shape 1
    run.tap(xy(run.object("bocadireita")));
    // The press gave 11 and set no trigger; the clamp of the following frame brought it back.
    EXPECT_EQ(controlejogo4::boca, 10);
    run.frames(5);
    EXPECT_EQ(animState(run.object("boca")), "boca1");
}

TEST_F(Rosto, PartesColoridasTrocamDeCorAoToque) {
    // Where a finger finds each part and nothing drawn over it.
    struct Parte {
        const char* nome;
        eng::Vec2 toque;
    } partes[] = {{"cabeca", {0.9f, -0.3f}}, {"corpo", {1.2f, 0}}, {"barriga", {0, 0}}, {"nariz", {0, 0}}, {"chapeu", {0, 0.3f}}};
    for (const auto& [parte, toque] : partes) {
        SCOPED_TRACE(parte);
        eng::GameObject* g = run.find(parte);
        ASSERT_NE(g, nullptr);
        run->log().clear();
        soundOf(run.object("brinquedo4_0"))->stop();
        run.tap(xy(g) + toque);
        ASSERT_EQ(run->log().lines().size(), 1u);
        const std::string& linha = run->log().lines().front();
        ASSERT_EQ(linha.rfind("cor: ", 0), 0u) << linha;
        int cor = std::stoi(linha.substr(5));
        ASSERT_GE(cor, 1);
        ASSERT_LE(cor, 20);
        EXPECT_EQ(spriteOf(g)->color, trocarcorjogo4::cores[cor - 1]);
        EXPECT_TRUE(soundOf(run.object("brinquedo4_0"))->isPlaying());
        // Any other tint is put back in the next frame.
        spriteOf(g)->color = eng::Color::white();
        run.frames();
        EXPECT_EQ(spriteOf(g)->color, trocarcorjogo4::cores[cor - 1]);
    }
}

TEST_F(Rosto, ASequenciaDeCoresUsaAsVinteDaTabela) {
    eng::GameObject* g = run.object("nariz");
    std::vector<int> vistas(21, 0);
    for (int i = 0; i < 400; ++i) {
        run->log().clear();
        run.tap(xy(g));
        vistas[static_cast<std::size_t>(std::stoi(run->log().lines().front().substr(5)))]++;
    }
    EXPECT_EQ(vistas[0], 0);
    for (int c = 1; c <= 20; ++c) EXPECT_GT(vistas[static_cast<std::size_t>(c)], 0) << c;
}

TEST(RostoBolha, UmaParteChamadaBolhaNaoMudaDeCor) {
    AppRun run;
    run.addCamera();
    ASSERT_TRUE(run.add(R"({"objects": [
        {"name": "brinquedo4_0", "components": [{"type": "AudioSource", "clip": "fx/brinquedo4_0"}]},
        {"name": "bolha", "components": [{"type": "SpriteRenderer", "sprite": "toy_bolha"},
                                          {"type": "CircleCollider2D", "radius": 0.6}, {"type": "trocarcorjogo4"}]}]})")
                    .empty());
    run.frames(2);
    eng::GameObject* b = run.object("bolha");
    eng::Color antes = spriteOf(b)->color;
    run.tap({0, 0});
    run.frames();
    EXPECT_EQ(spriteOf(b)->color, antes);
    EXPECT_TRUE(run->log().lines().empty());
    EXPECT_FALSE(soundOf(run.object("brinquedo4_0"))->isPlaying());
}

}  // namespace
