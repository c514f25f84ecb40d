// The saxophone (scene "jogo3_9"): a finger landing on a key plays its note and bounces it.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Saxofone : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_9"));
        run.frames(2);
    }
};

// Keys are far enough apart that one fingertip plays one key, and the low key rings on while
// a higher one is played.
TEST_F(Saxofone, UmaNotaNaoCortaAOutra) {
    pousar(run, 0, run.object("tecla1"));
    pousar(run, 1, run.object("tecla8"));
    EXPECT_TRUE(soundOf(run.object("tecla1"))->isPlaying());
    EXPECT_TRUE(soundOf(run.object("tecla8"))->isPlaying());
    for (int i = 2; i <= 7; ++i) EXPECT_FALSE(soundOf(run.object("tecla" + num(i)))->isPlaying()) << i;
}

}  // namespace
