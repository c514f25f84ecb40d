// Cars with engines (scene "jogo4_7"): pushed sideways along the road past 0.1 from the press,
// facing the way they go, with the engine sounding and the wheels turning while held.
#include "game_test.h"

using namespace gametest;

namespace {

class Motores : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_7"));
        run.frames(2);
    }
    bool rodando(const std::string& carro) {
        return animatorOf(run.part(carro, "roda1"))->enabled() && animatorOf(run.part(carro, "roda2"))->enabled();
    }
};

TEST_F(Motores, CadaCarroTemOSeuMotor) {
    for (int i = 1; i <= 3; ++i) {
        eng::GameObject* c = run.object("carro" + num(i));
        run.press(xy(c));
        run.frames(1);
        EXPECT_EQ(clipPath(soundOf(c)), "fx/mot" + num(i));
        EXPECT_TRUE(soundOf(c)->isPlaying());
        EXPECT_FALSE(rodando(c->name())) << "held still, the wheels do not turn";
        run.release();
        EXPECT_FALSE(soundOf(c)->isPlaying());
    }
}

// The wheels turn only while the car is pushed, past 0.1 from the press (how it is pushed, the
// same in both vehicle games, is in the push's own test).
TEST_F(Motores, AsRodasGiramSoEnquantoEmpurrado) {
    eng::GameObject* c = run.object("carro2");
    eng::GameObject* roda = run.part("carro2", "roda1");
    eng::Vec2 de = xy(c);
    float giro = roda->transform().localEulerAngles().z;
    run.press(de);
    run.move(de + eng::Vec2{0.09f, 0}, 1);
    EXPECT_FALSE(rodando("carro2")) << "within 0.1 of the press, not pushed yet";
    run.move(de + eng::Vec2{-2, 0}, 10);
    EXPECT_TRUE(rodando("carro2"));
    EXPECT_NE(roda->transform().localEulerAngles().z, giro);
    run.release();
    EXPECT_FALSE(rodando("carro2"));
    float parada = roda->transform().localEulerAngles().z;
    run.frames(10);
    EXPECT_EQ(roda->transform().localEulerAngles().z, parada) << "let go, the wheels stop";
}

// A child's turn: each car driven up and down the road, and back; the engine is heard the whole
// time the finger is down, the wheels stay with their car.
TEST_F(Motores, UmaCriancaDirigeOsTresCarros) {
    for (int i = 1; i <= 3; ++i) {
        eng::GameObject* c = run.object("carro" + num(i));
        eng::Vec2 de = xy(c);
        run.press(de);
        run.move(de + eng::Vec2{2.5f, 0.4f}, 20);
        EXPECT_TRUE(soundOf(c)->isPlaying());
        run.move(de + eng::Vec2{-1.5f, -0.3f}, 20);
        EXPECT_TRUE(soundOf(c)->isPlaying());
        run.release();
        EXPECT_NEAR(xy(c).x, de.x - 1.5f, 1e-3);
        EXPECT_NEAR(xy(c).y, de.y, 1e-5);
        EXPECT_NEAR(xy(run.part(c->name(), "roda1")).y, de.y - 0.5f, 1e-4);
    }
}

}  // namespace
