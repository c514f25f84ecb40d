// Free arrangement (scene "jogo4_10"): pieces follow a sideways drag past 0.1 and stay where
// they are let go; lower pieces are drawn over the ones above them.
#include "game_test.h"

using namespace gametest;

namespace {

class Arrumar : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_10"));
        run.frames(2);
    }
};

// Straight up or down within 0.1 of the press x the piece stays; past 0.1 to either side it jumps
// under the finger; back within 0.1 it stays where it last was.
TEST_F(Arrumar, SoUmMovimentoDeLadoLevantaAPeca) {
    eng::GameObject* g = run.object("gato");
    eng::Vec2 de = xy(g);
    run.press(de);
    run.move(de + eng::Vec2{0.05f, 2}, 4);
    EXPECT_NEAR(xy(g).x, de.x, 1e-4);
    EXPECT_NEAR(xy(g).y, de.y, 1e-4);
    run.move(de + eng::Vec2{-0.5f, 2}, 1);
    EXPECT_NEAR(xy(g).x, de.x - 0.5f, 1e-3);
    EXPECT_NEAR(xy(g).y, de.y + 2, 1e-3);
    run.move(de + eng::Vec2{0.02f, 3}, 1);
    EXPECT_NEAR(xy(g).x, de.x - 0.5f, 1e-3) << "within 0.1 of the press x the piece waits";
    EXPECT_NEAR(xy(g).y, de.y + 2, 1e-3);
    run.release();
    run.frames(3);
    EXPECT_NEAR(xy(g).x, de.x - 0.5f, 1e-3) << "let go, it stays";
}

// A child's turn: the dolls go to bed and to the sofa, the cat is carried right down to the front,
// and the cat, lower now, is drawn over the sofa behind it.
TEST_F(Arrumar, UmaCriancaArrumaACasa) {
    eng::GameObject* menina = run.object("menina");
    eng::GameObject* gato = run.object("gato");
    eng::Vec2 cama = xy(run.object("cama"));
    eng::Vec2 sofa = xy(run.object("sofa"));
    run.drag(xy(menina), cama + eng::Vec2{0.3f, 0.6f}, 15, 3);
    EXPECT_NEAR(xy(menina).x, cama.x + 0.3f, 1e-3);
    run.drag(xy(gato), sofa + eng::Vec2{0, -1}, 15, 3);
    run.frames(1);
    EXPECT_GT(spriteOf(gato)->sortingOrder, spriteOf(run.object("sofa"))->sortingOrder);
    // Dropped under the back button, the doll is nudged out and the next tap reaches it.
    run.drag(xy(menina), {-7.5f, 4.5f}, 15, 3);
    run.press(xy(menina));
    EXPECT_EQ(run->input().pressedObject(), menina);
    run.release();
    EXPECT_EQ(run.scene(), "jogo4_10");
}

}  // namespace
