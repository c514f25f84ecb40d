// The agogo (scene "jogo3_7"): each of its two bells rings and swings when a finger lands on
// it; grey while touched.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Agogo : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_7"));
        run.frames(2);
        agogo = animatorOf(run.object("agogo"));
    }
    eng::Animator* agogo = nullptr;
};

TEST_F(Agogo, CadaSinoBalancaOSeuLado) {
    const char* casos[][3] = {{"clique", "animcima", "fx/agogo_cima"}, {"clique2", "animbaixo", "fx/agogo_baixo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        eng::GameObject* sino = run.object(c[0]);
        ContaToques ouvido(run);
        pousar(run, 0, sino);
        EXPECT_EQ(agogo->currentStateName(), c[1]);
        EXPECT_EQ(ouvido.vezes(c[2]), 1);
        EXPECT_EQ(ouvido.total(), 1);
        EXPECT_TRUE(cinza(sino));
        run.fingerUp(0);
        run.frames(2);
        EXPECT_FALSE(cinza(sino));
        run.frames(60);
    }
}

// A second finger restarts the swing from its start.
TEST_F(Agogo, OutroDedoRecomecaOBalanco) {
    eng::GameObject* cima = run.object("clique");
    pousar(run, 0, cima);
    run.frames(15);
    float antes = agogo->stateTime();
    run.fingerDown(1, xy(cima) + eng::Vec2{0.8f, 0});
    run.frames(3);
    EXPECT_EQ(agogo->currentStateName(), "animcima");
    EXPECT_LT(agogo->stateTime(), antes);
}

// Both bells at once: both ring and both are grey; the last landing chooses the swing.
TEST_F(Agogo, DoisDedosNosDoisSinos) {
    run.fingerDown(0, xy(run.object("clique")));
    run.fingerDown(1, xy(run.object("clique2")));
    run.frames(3);
    EXPECT_TRUE(soundOf(run.object("clique"))->isPlaying());
    EXPECT_TRUE(soundOf(run.object("clique2"))->isPlaying());
    EXPECT_TRUE(cinza(run.object("clique")));
    EXPECT_TRUE(cinza(run.object("clique2")));
}

}  // namespace
