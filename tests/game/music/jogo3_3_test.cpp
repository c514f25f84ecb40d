// The violins (scene "jogo3_3"): a finger landing on a violin plays its note and sways it.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Violinos : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_3"));
        run.frames(2);
    }
};

TEST_F(Violinos, CadaViolinoTocaASuaNotaEBalanca) {
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        eng::GameObject* v = run.object("vio" + num(i));
        ContaToques ouvido(run);
        pousar(run, 0, v);
        EXPECT_EQ(ouvido.vezes("fx/vio" + num(i)), 1);
        EXPECT_EQ(ouvido.total(), 1);
        EXPECT_EQ(animState(v), "anim");
        run.fingerUp(0);
        run.frames(2);
    }
}

// The part names its clip: a violin whose player was given another clip plays its own again.
TEST_F(Violinos, ONomeEscolheAClip) {
    eng::GameObject* v = run.object("vio5");
    soundOf(v)->setClip(eng::resources::clip("fx/vio1"));
    pousar(run, 0, v);
    EXPECT_EQ(clipPath(soundOf(v)), "fx/vio5");
    EXPECT_TRUE(soundOf(v)->isPlaying());
}

// A second finger on a swaying violin starts its sway and its note over.
TEST_F(Violinos, UmSegundoDedoRecomecaONotaEOBalanco) {
    eng::GameObject* v = run.object("vio3");
    ContaToques ouvido(run);
    pousar(run, 0, v);
    run.frames(12);
    float antes = animatorOf(v)->stateTime();
    run.fingerDown(1, xy(v) + eng::Vec2{0, 0.5f});
    run.frames(3);
    EXPECT_LT(animatorOf(v)->stateTime(), antes);
    EXPECT_EQ(ouvido.vezes("fx/vio3"), 2);
}

TEST_F(Violinos, TresDedosTocamUmAcorde) {
    for (int d = 0; d < 3; ++d) run.fingerDown(d, xy(run.object("vio" + num(1 + 2 * d))));
    run.frames(3);
    for (int i : {1, 3, 5}) EXPECT_TRUE(soundOf(run.object("vio" + num(i)))->isPlaying()) << i;
    EXPECT_FALSE(soundOf(run.object("vio2"))->isPlaying());
}

}  // namespace
