// Animal sounds (scene "jogo1_5"): a touch plays the animal's voice on the one shared player,
// a drag carries it, and letting go after more than 0.2 s of dragging plays the drop sound.
#include "toys_harness.h"

using toytest::clipe;
using toytest::Mesa;
using toytest::sr;

namespace {

class Animais : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.cena("jogo1_5"));
        m.quadros(2);
        efeito = toytest::som(m.achar("efeito"));
        ASSERT_NE(efeito, nullptr);
    }
    Mesa m;
    eng::AudioSource* efeito = nullptr;
};

TEST_F(Animais, CadaBichoTemASuaVoz) {
    const char* tabela[][2] = {{"passaro", "fx/brinquedo5_3"}, {"borboleta", "fx/brinquedo5_5"}, {"urso", "fx/brinquedo5_4"},
                               {"peixe", "fx/pecar_peixe"},    {"leao", "fx/brinquedo5_2"},      {"elefante", "fx/brinquedo5_0"}};
    for (const auto& t : tabela) {
        eng::GameObject* g = m.achar(t[0]);
        ASSERT_NE(g, nullptr) << t[0];
        m.tocar(Mesa::xy(g));
        EXPECT_EQ(clipe(efeito), t[1]) << t[0];
        EXPECT_TRUE(efeito->isPlaying()) << t[0];
        EXPECT_EQ(sr(g)->sortingOrder, 1);
    }
}

TEST_F(Animais, ArrastadoOBichoVaiAteOndeOSoltarem) {
    eng::GameObject* urso = m.achar("urso");
    eng::Vec2 de = Mesa::xy(urso);
    m.apertar(de);
    m.mover({-2, -1}, 15);  // 0.25 s
    EXPECT_EQ(sr(urso)->sortingOrder, 10);
    m.soltar();
    EXPECT_NEAR(Mesa::xy(urso).x, -2, 1e-3);
    EXPECT_NEAR(Mesa::xy(urso).y, -1, 1e-3);
    EXPECT_EQ(sr(urso)->sortingOrder, 1);
    EXPECT_EQ(clipe(efeito), "fx/soltar2");
    EXPECT_TRUE(efeito->isPlaying());
}

TEST_F(Animais, ToquesCurtosSomamAteDarOSomDeSoltar) {
    eng::GameObject* leao = m.achar("leao");
    eng::Vec2 p = Mesa::xy(leao);
    // Five drag frames each (0.083 s): the third press passes 0.2 s.
    for (int i = 1; i <= 3; ++i) {
        m.apertar(p);
        m.quadros(5);
        m.soltar();
        p = Mesa::xy(leao);
        EXPECT_EQ(clipe(efeito), i < 3 ? "fx/brinquedo5_2" : "fx/soltar2") << "press " << i;
    }
    // The time started again from nothing.
    m.apertar(p);
    m.quadros(5);
    m.soltar();
    EXPECT_EQ(clipe(efeito), "fx/brinquedo5_2");
}

TEST_F(Animais, ComTempoGuardadoOBichoSegueDesdeOPrimeiroQuadro) {
    eng::GameObject* peixe = m.achar("peixe");
    eng::Vec2 p = Mesa::xy(peixe);
    m.apertar(p);
    m.quadros(4);  // 0.067 s, not yet past 0.2: kept
    m.soltar();
    eng::Vec2 agora = Mesa::xy(peixe);
    m.apertar(agora);
    m.mover({agora.x + 1, agora.y + 1}, 1);
    EXPECT_NEAR(Mesa::xy(peixe).x, agora.x + 1, 1e-3);
    m.soltar();
}

TEST_F(Animais, UmBichoNovoCortaAVozDoOutro) {
    m.tocar(Mesa::xy(m.achar("elefante")));
    ASSERT_TRUE(efeito->isPlaying());
    m.tocar(Mesa::xy(m.achar("passaro")));
    EXPECT_EQ(clipe(efeito), "fx/brinquedo5_3");
    EXPECT_TRUE(efeito->isPlaying());
}

}  // namespace
