// Boats (scene "jogo4_1"): a press sounds the boat's horn on the one shared player; after a
// short hold the boat follows the finger; let go, it is drawn just above the water.
#include "game_test.h"

using namespace gametest;

namespace {

class Barcos : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_1"));
        run.frames(2);
        efeito = soundOf(run.object("efeito"));
    }
    eng::AudioSource* efeito = nullptr;
};

TEST_F(Barcos, CadaBarcoTemASuaBuzinaNoMesmoTocador) {
    const char* tabela[][2] = {{"barco1", "fx/bar1"}, {"barco2", "fx/bar2"}, {"barco3", "fx/bar3"}};
    for (const auto& t : tabela) {
        run.tap(xy(run.object(t[0])));
        EXPECT_EQ(clipPath(efeito), t[1]) << t[0];
        EXPECT_TRUE(efeito->isPlaying()) << t[0];
    }
}

TEST_F(Barcos, OSegundoBarcoCortaOSomDoPrimeiro) {
    run.press(xy(run.object("barco2")));
    run.release();
    run.frames(5);
    ASSERT_TRUE(efeito->isPlaying());
    run.press(xy(run.object("barco3")));
    EXPECT_EQ(clipPath(efeito), "fx/bar3");
    EXPECT_TRUE(efeito->isPlaying());
    run.release();
}

// 0.05 s of hold first: two drag frames (0.033 s) leave the boat alone; by the fourth it follows.
TEST_F(Barcos, OBarcoSoSegueDepoisDeUmInstante) {
    eng::GameObject* b = run.object("barco1");
    eng::Vec2 de = xy(b);
    run.press(de);
    run.move(de + eng::Vec2{1, 0.5f}, 1);
    run.frames(1);
    EXPECT_NEAR(xy(b).x, de.x, 1e-4);
    EXPECT_EQ(spriteOf(b)->sortingOrder, 10);
    run.frames(2);
    EXPECT_NEAR(xy(b).x, de.x + 1, 1e-3);
    EXPECT_NEAR(xy(b).y, de.y + 0.5f, 1e-3);
    run.release();
    EXPECT_EQ(spriteOf(b)->sortingOrder, -1);
}

// A drag of 0.1 s keeps its time, so the next drag follows from its first frame; one longer than
// 0.2 s starts the count again.
TEST_F(Barcos, ArrastosCurtosSomamTempo) {
    eng::GameObject* b = run.object("barco2");
    eng::Vec2 p = xy(b);
    run.press(p);
    run.frames(6);  // 0.1 s
    run.release();
    p = xy(b);
    run.press(p);
    run.move(p + eng::Vec2{-1, 0}, 1);
    EXPECT_NEAR(xy(b).x, p.x - 1, 1e-3);
    run.frames(12);  // past 0.2 s in all
    run.release();
    p = xy(b);
    run.press(p);
    run.move(p + eng::Vec2{1, 0}, 1);
    EXPECT_NEAR(xy(b).x, p.x, 1e-4) << "the time was not started again";
    run.release();
}

// A released boat is drawn under nothing but the other boats being dragged: the sea and the
// backdrop lie below it.
TEST_F(Barcos, OMarFicaDebaixoDoBarcoSolto) {
    eng::GameObject* b = run.object("barco3");
    run.drag(xy(b), {1, -2}, 10, 2);
    ASSERT_EQ(spriteOf(b)->sortingOrder, -1);
    for (auto& o : run->objects()) {
        if (!o->inScene() || o.get() == b || o->name().rfind("barco", 0) == 0) continue;
        eng::SpriteRenderer* s = o->getComponent<eng::SpriteRenderer>();
        if (s && s->sprite() && o->transform().parent() == nullptr) {
            EXPECT_LT(s->sortingOrder, -1) << o->name() << " would cover the boat";
        }
    }
}

// A child's turn: every boat is sounded and sailed to a new spot, and one is left under the
// banner, from where it is nudged back into the open and can be played with again.
TEST_F(Barcos, UmaCriancaBrincaComOsTresBarcos) {
    const eng::Vec2 destinos[] = {{-3, -1.5f}, {2, -4}, {6, 4.5f}};
    for (int i = 1; i <= 3; ++i) {
        eng::GameObject* b = run.object("barco" + num(i));
        run.drag(xy(b), destinos[i - 1], 15, 3);
        EXPECT_EQ(clipPath(efeito), "fx/bar" + num(i));
    }
    EXPECT_NEAR(xy(run.object("barco1")).x, -3, 1e-3);
    EXPECT_NEAR(xy(run.object("barco2")).y, -4, 1e-3);
    eng::GameObject* b3 = run.object("barco3");
    EXPECT_LT(xy(b3).y, 4.5f) << "left under the banner";
    run.tap(xy(b3));
    EXPECT_EQ(clipPath(efeito), "fx/bar3");
    EXPECT_EQ(run.scene(), "jogo4_1");
}

}  // namespace
