// The face builder (scene "jogo1_4"): the arms step the mouth and the ears step the eyes
// through ten shapes each, stopping at both ends; a tap on a coloured part gives it a new colour.
#include "rooms/toys/controlejogo4.h"
#include "rooms/toys/trocarcorjogo4.h"
#include "toys_harness.h"

using toytest::anim;
using toytest::imagem;
using toytest::Mesa;
using toytest::sr;

namespace {

class Rosto : public ::testing::Test {
protected:
    void SetUp() override {
        // Left over from an earlier visit: the scene's start puts them back to 1.
        controlejogo4::boca = 7;
        controlejogo4::olho = 0;
        ASSERT_TRUE(m.cena("jogo1_4"));
        m.quadros(2);
    }
    // A tap on a button, then frames until its bounce is over.
    void tocar(const std::string& botao) {
        eng::GameObject* g = m.achar(botao);
        ASSERT_NE(g, nullptr) << botao;
        m.tocar(Mesa::xy(g));
        for (int i = 0; i < 60 && anim(g)->currentStateName() != "normal"; ++i) m.quadros();
    }
    Mesa m;
};

TEST_F(Rosto, ComecaNaPrimeiraBocaENosPrimeirosOlhos) {
    EXPECT_EQ(controlejogo4::boca, 1);
    EXPECT_EQ(controlejogo4::olho, 1);
    EXPECT_EQ(anim(m.achar("boca"))->currentStateName(), "boca1");
    EXPECT_EQ(anim(m.achar("olho"))->currentStateName(), "olho1");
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
        eng::GameObject* alvo = m.achar(p.alvo);
        for (int n = 2; n <= 10; ++n) {
            tocar(p.mais);
            EXPECT_EQ(*p.contador, n);
            EXPECT_EQ(anim(alvo)->currentStateName(), p.prefixo + std::to_string(n));
            EXPECT_EQ(imagem(sr(alvo)), p.imagem + std::to_string(n));
        }
        // One past the last shape: the press sounds, the face stays, the counter comes back.
        toytest::som(m.achar("brinquedo4_1"))->stop();
        tocar(p.mais);
        EXPECT_TRUE(toytest::som(m.achar("brinquedo4_1"))->isPlaying());
        EXPECT_EQ(*p.contador, 10);
        EXPECT_EQ(anim(alvo)->currentStateName(), p.prefixo + std::string("10"));
        for (int n = 9; n >= 1; --n) {
            tocar(p.menos);
            EXPECT_EQ(*p.contador, n);
            EXPECT_EQ(anim(alvo)->currentStateName(), p.prefixo + std::to_string(n));
        }
        tocar(p.menos);
        EXPECT_EQ(*p.contador, 1);
        EXPECT_EQ(anim(alvo)->currentStateName(), p.prefixo + std::string("1"));
    }
}

TEST_F(Rosto, NoFimDaFilaOContadorPassaUmQuadroDaPontaEVolta) {
    controlejogo4::boca = 10;  // the mouth itself still shows shape 1
    m.tocar(Mesa::xy(m.achar("bocadireita")));
    // The press gave 11 and set no trigger; the clamp of the following frame brought it back.
    EXPECT_EQ(controlejogo4::boca, 10);
    m.quadros(5);
    EXPECT_EQ(anim(m.achar("boca"))->currentStateName(), "boca1");
}

TEST_F(Rosto, ToqueDuranteOPuloDoBotaoNaoConta) {
    eng::GameObject* orelha = m.achar("botaodireita");
    m.tocar(Mesa::xy(orelha));
    ASSERT_EQ(anim(orelha)->currentStateName(), "clique");
    m.tocar(Mesa::xy(orelha));
    EXPECT_EQ(controlejogo4::olho, 2);
}

TEST_F(Rosto, PartesColoridasTrocamDeCorAoToque) {
    // Where a finger finds each part and nothing drawn over it.
    struct Parte {
        const char* nome;
        eng::Vec2 toque;
    } partes[] = {{"cabeca", {0.9f, -0.3f}}, {"corpo", {1.2f, 0}}, {"barriga", {0, 0}}, {"nariz", {0, 0}}, {"chapeu", {0, 0.3f}}};
    for (const auto& [parte, toque] : partes) {
        SCOPED_TRACE(parte);
        eng::GameObject* g = m.achar(parte);
        ASSERT_NE(g, nullptr);
        m.e().log().clear();
        toytest::som(m.achar("brinquedo4_0"))->stop();
        m.tocar(Mesa::xy(g) + toque);
        ASSERT_EQ(m.e().log().lines().size(), 1u);
        const std::string& linha = m.e().log().lines().front();
        ASSERT_EQ(linha.rfind("cor: ", 0), 0u) << linha;
        int cor = std::stoi(linha.substr(5));
        ASSERT_GE(cor, 1);
        ASSERT_LE(cor, 20);
        EXPECT_EQ(sr(g)->color, trocarcorjogo4::cores[cor - 1]);
        EXPECT_TRUE(toytest::som(m.achar("brinquedo4_0"))->isPlaying());
        // Any other tint is put back in the next frame.
        sr(g)->color = eng::Color::white();
        m.quadros();
        EXPECT_EQ(sr(g)->color, trocarcorjogo4::cores[cor - 1]);
    }
}

TEST_F(Rosto, ASequenciaDeCoresUsaAsVinteDaTabela) {
    eng::GameObject* g = m.achar("nariz");
    std::vector<int> vistas(21, 0);
    for (int i = 0; i < 400; ++i) {
        m.e().log().clear();
        m.tocar(Mesa::xy(g));
        vistas[static_cast<std::size_t>(std::stoi(m.e().log().lines().front().substr(5)))]++;
    }
    EXPECT_EQ(vistas[0], 0);
    for (int c = 1; c <= 20; ++c) EXPECT_GT(vistas[static_cast<std::size_t>(c)], 0) << c;
}

TEST(RostoBolha, UmaParteChamadaBolhaNaoMudaDeCor) {
    Mesa m;
    m.camera();
    ASSERT_TRUE(m.montar(R"({"objects": [
        {"name": "brinquedo4_0", "components": [{"type": "AudioSource", "clip": "fx/brinquedo4_0"}]},
        {"name": "bolha", "components": [{"type": "SpriteRenderer", "sprite": "toy_bolha"},
                                          {"type": "CircleCollider2D", "radius": 0.6}, {"type": "trocarcorjogo4"}]}]})")
                    .empty());
    m.quadros(2);
    eng::GameObject* b = m.achar("bolha");
    eng::Color antes = sr(b)->color;
    m.tocar({0, 0});
    m.quadros();
    EXPECT_EQ(sr(b)->color, antes);
    EXPECT_TRUE(m.e().log().lines().empty());
    EXPECT_FALSE(toytest::som(m.achar("brinquedo4_0"))->isPlaying());
}

}  // namespace
