// The horn car (scene "jogo1_3"): a tap honks, a push moves it along its road.
#include "game_test.h"
#include "rooms/toys/jogo1_carrinho.h"

using namespace gametest;

namespace {

class Carrinho : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_3"));
        run.frames(2);
        carro = run.find("carrinho");
        ASSERT_NE(carro, nullptr);
        buzina = soundOf(carro);
    }
    eng::GameObject* carro = nullptr;
    eng::AudioSource* buzina = nullptr;
};

TEST_F(Carrinho, ToqueBuzina) {
    eng::Vec2 p = xy(carro);
    run.press(p);
    run.frames(2);
    run.release();
    EXPECT_TRUE(buzina->isPlaying());
    EXPECT_NEAR(xy(carro).x, p.x, 1e-5);
    EXPECT_EQ(clipPath(buzina), "fx/buzina");
}

TEST_F(Carrinho, EmpurradoAndaNaEstradaSemBuzinar) {
    run.press(xy(carro));
    run.move({6.5f, 2.0f}, 12);
    EXPECT_NEAR(xy(carro).x, 6.5f, 1e-3);
    EXPECT_FLOAT_EQ(xy(carro).y, jogo1_carrinho::kEstrada);
    run.move({-8.8f, -4.0f}, 12);  // to the screen's edge: no limit
    EXPECT_NEAR(xy(carro).x, -8.8f, 1e-3);
    EXPECT_FLOAT_EQ(xy(carro).y, jogo1_carrinho::kEstrada);
    run.release();
    EXPECT_FALSE(buzina->isPlaying());
}

TEST_F(Carrinho, SeisQuadrosDeArrasteJaSaoEmpurrao) {
    // 6 drag frames = 0.1 s: it moves in the last one and does not honk.
    eng::Vec2 p = xy(carro);
    run.press(p);
    run.move({p.x + 1, p.y}, 5);
    EXPECT_NEAR(xy(carro).x, p.x, 1e-5);
    run.move({p.x + 1, p.y}, 1);
    EXPECT_NEAR(xy(carro).x, p.x + 1, 1e-3);
    run.release();
    EXPECT_FALSE(buzina->isPlaying());
    // The time starts again with every press.
    run.press(xy(carro));
    run.frames(2);
    run.release();
    EXPECT_TRUE(buzina->isPlaying());
}

}  // namespace
