// Animal sounds (scene "jogo1_5"): a touch plays the animal's voice on the one shared player,
// a drag carries it, and letting go after more than 0.2 s of dragging plays the drop sound.
#include "game_test.h"

using namespace gametest;

namespace {

class Animais : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_5"));
        run.frames(2);
        efeito = soundOf(run.object("efeito"));
        ASSERT_NE(efeito, nullptr);
    }
    eng::AudioSource* efeito = nullptr;
};

TEST_F(Animais, CadaBichoTemASuaVoz) {
    const char* tabela[][2] = {{"passaro", "fx/brinquedo5_3"}, {"borboleta", "fx/brinquedo5_5"}, {"urso", "fx/brinquedo5_4"},
                               {"peixe", "fx/pecar_peixe"},    {"leao", "fx/brinquedo5_2"},      {"elefante", "fx/brinquedo5_0"}};
    for (const auto& t : tabela) {
        eng::GameObject* g = run.find(t[0]);
        ASSERT_NE(g, nullptr) << t[0];
        run.tap(xy(g));
        EXPECT_EQ(clipPath(efeito), t[1]) << t[0];
        EXPECT_TRUE(efeito->isPlaying()) << t[0];
        EXPECT_EQ(spriteOf(g)->sortingOrder, 1);
    }
}

TEST_F(Animais, ArrastadoOBichoVaiAteOndeOSoltarem) {
    eng::GameObject* urso = run.object("urso");
    eng::Vec2 de = xy(urso);
    run.press(de);
    run.move({-2, -1}, 15);  // 0.25 s
    EXPECT_EQ(spriteOf(urso)->sortingOrder, 10);
    run.release();
    EXPECT_NEAR(xy(urso).x, -2, 1e-3);
    EXPECT_NEAR(xy(urso).y, -1, 1e-3);
    EXPECT_EQ(spriteOf(urso)->sortingOrder, 1);
    EXPECT_EQ(clipPath(efeito), "fx/soltar2");
    EXPECT_TRUE(efeito->isPlaying());
}

TEST_F(Animais, ToquesCurtosSomamAteDarOSomDeSoltar) {
    eng::GameObject* leao = run.object("leao");
    eng::Vec2 p = xy(leao);
    // Five drag frames each (0.083 s): the third press passes 0.2 s.
    for (int i = 1; i <= 3; ++i) {
        run.press(p);
        run.frames(5);
        run.release();
        p = xy(leao);
        EXPECT_EQ(clipPath(efeito), i < 3 ? "fx/brinquedo5_2" : "fx/soltar2") << "press " << i;
    }
    // The time started again from nothing.
    run.press(p);
    run.frames(5);
    run.release();
    EXPECT_EQ(clipPath(efeito), "fx/brinquedo5_2");
}

TEST_F(Animais, ComTempoGuardadoOBichoSegueDesdeOPrimeiroQuadro) {
    eng::GameObject* peixe = run.object("peixe");
    eng::Vec2 p = xy(peixe);
    run.press(p);
    run.frames(4);  // 0.067 s, not yet past 0.2: kept
    run.release();
    eng::Vec2 agora = xy(peixe);
    run.press(agora);
    run.move({agora.x + 1, agora.y + 1}, 1);
    EXPECT_NEAR(xy(peixe).x, agora.x + 1, 1e-3);
    run.release();
}

TEST_F(Animais, UmBichoNovoCortaAVozDoOutro) {
    run.tap(xy(run.object("elefante")));
    ASSERT_TRUE(efeito->isPlaying());
    run.tap(xy(run.object("passaro")));
    EXPECT_EQ(clipPath(efeito), "fx/brinquedo5_3");
    EXPECT_TRUE(efeito->isPlaying());
}

}  // namespace
