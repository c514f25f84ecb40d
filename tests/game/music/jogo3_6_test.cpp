// The hand bells (scene "jogo3_6"): a finger landing on a bell rings it; grey while touched.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Sinos : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_6"));
        run.frames(2);
    }
    eng::GameObject* sino(int n) { return run.object("sino" + num(n)); }
};

TEST_F(Sinos, UmDedoTocaOSinoQueFicaCinzaAteSair) {
    ContaToques ouvido(run);
    pousar(run, 0, sino(2));
    EXPECT_EQ(ouvido.vezes("fx/sino2"), 1);
    EXPECT_TRUE(cinza(sino(2)));
    run.frames(30);
    EXPECT_TRUE(cinza(sino(2)));
    EXPECT_EQ(ouvido.total(), 1) << "a resting finger rings it once";
    run.fingerUp(0);
    run.frames(2);
    EXPECT_FALSE(cinza(sino(2)));
}

// Two fingers on one bell: lifting one leaves it grey, since the other still rests on it.
TEST_F(Sinos, ComDoisDedosNoSinoEleSoClareiaQuandoOsDoisSaem) {
    ContaToques ouvido(run);
    pousar(run, 0, sino(4));
    pousar(run, 1, sino(4));
    EXPECT_EQ(ouvido.vezes("fx/sino4"), 2) << "each landing rings it";
    run.fingerUp(0);
    run.frames(3);
    EXPECT_TRUE(cinza(sino(4)));
    run.fingerUp(1);
    run.frames(3);
    EXPECT_FALSE(cinza(sino(4)));
}

TEST_F(Sinos, DedosEmSinosDiferentesTocamJuntos) {
    for (int d = 0; d < 3; ++d) run.fingerDown(d, xy(sino(1 + 2 * d)));
    run.frames(3);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(soundOf(sino(n))->isPlaying(), n % 2 == 1) << n;
        EXPECT_EQ(cinza(sino(n)), n % 2 == 1) << n;
    }
}

}  // namespace
