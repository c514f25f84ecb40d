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

// The part names its clip: a violin whose player was given another clip plays its own again.
TEST_F(Violinos, ONomeEscolheAClip) {
    eng::GameObject* v = run.object("vio5");
    soundOf(v)->setClip(eng::resources::clip("fx/vio1"));
    pousar(run, 0, v);
    EXPECT_EQ(clipPath(soundOf(v)), "fx/vio5");
    EXPECT_TRUE(soundOf(v)->isPlaying());
}

TEST_F(Violinos, TresDedosTocamUmAcorde) {
    for (int d = 0; d < 3; ++d) run.fingerDown(d, xy(run.object("vio" + num(1 + 2 * d))));
    run.frames(3);
    for (int i : {1, 3, 5}) EXPECT_TRUE(soundOf(run.object("vio" + num(i)))->isPlaying()) << i;
    EXPECT_FALSE(soundOf(run.object("vio2"))->isPlaying());
}

}  // namespace
