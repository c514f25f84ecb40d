// Basketball (scene "jogo2_2"): the ball, let go, is thrown up toward the basket, to the side by
// where the finger was let go; high up the rim and the net come alive; a ball dropping through
// the net turns the basket green; fallen out at the bottom the ball is back with a bounce, and a
// ball left lying up there comes back by itself.
#include "rooms/sports/jogo10_ponto.h"
#include "rooms/sports/jogo2_2drag.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Basquete : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_2"));
        run.frames(2);
        bola = run.object("bola");
        inicio = xy(bola);
    }
    eng::Rigidbody2D* corpo() { return bola->getComponent<eng::Rigidbody2D>(); }
    void jogar(float soltaX) {
        run.press(xy(bola));
        run.move({soltaX, -2.5f}, 6);
        run.release();
    }
    std::string cesta() { return imagePath(spriteOf(run.object("cesta"))); }
    bool emCasa() { return xy(bola).x == inicio.x && xy(bola).y == inicio.y; }
    bool aroAtivo() { return run.find("colisores") != nullptr; }
    // Frames until the ball is back at its start; false if not within `limite`.
    bool esperarVolta(int limite) {
        for (int i = 0; i < limite; ++i) {
            run.frames();
            if (emCasa()) return true;
        }
        return false;
    }

    eng::GameObject* bola = nullptr;
    eng::Vec2 inicio;
};

// The throw a child makes toward the basket: the ball rises, the rim comes alive, it drops
// through the net, the basket turns green; then it falls out at the bottom and is back.
TEST_F(Basquete, ArremessoNaCestaDeixaAVerdeEABolaVolta) {
    EXPECT_FALSE(aroAtivo());
    jogar(-0.7f);
    bool verde = false;
    for (int i = 0; i < 150 && !verde; ++i) {
        run.frames();
        verde = cesta() == "cestaverde";
    }
    ASSERT_TRUE(verde) << "the ball dropped into the basket";
    EXPECT_EQ(clipPath(soundOf(run.object("ponto"))), "fx/basquete_acerto");
    EXPECT_TRUE(soundOf(run.object("ponto"))->isPlaying());
    EXPECT_TRUE(aroAtivo());
    EXPECT_LT(bola->transform().localScale().x, 0.8f) << "far away, small";
    ASSERT_TRUE(esperarVolta(300));
    EXPECT_EQ(cesta(), "cesta");
    EXPECT_FALSE(aroAtivo());
    EXPECT_EQ(clipPath(soundOf(bola)), "fx/basquete_bola");
    EXPECT_TRUE(soundOf(bola)->isPlaying());
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(corpo()->gravityScale(), 0);
    run.frames(30);
    EXPECT_TRUE(emCasa());
}

// Straight up from the start the ball misses the basket, and comes back all the same.
TEST_F(Basquete, ArremessoForaVoltaSemPonto) {
    jogar(inicio.x + 0.001f);
    bool subiu = false;
    for (int i = 0; i < 60; ++i) {
        run.frames();
        subiu = subiu || xy(bola).y > 3;
    }
    EXPECT_TRUE(subiu);
    EXPECT_TRUE(aroAtivo()) << "the rim stays solid after the ball has dropped below it";
    ASSERT_TRUE(esperarVolta(300));
    EXPECT_EQ(cesta(), "cesta");
}

// A ball that comes to rest up there (on the rim, say) does not stay for good.
TEST_F(Basquete, BolaParadaLaEmCimaVoltaDepoisDeUmTempo) {
    ASSERT_TRUE(run.add(R"({"objects": [{"name": "prateleira", "position": [5, 1, 0],
        "components": [{"type": "BoxCollider2D", "size": [3, 0.2]}]}]})").empty());
    jogar(inicio.x);
    while (xy(bola).y < 2) run.frames();
    bola->transform().setPosition({5, 1.5f, 0});  // caught up there
    corpo()->setVelocity({0, 0});
    run.seconds(1.5);
    EXPECT_NEAR(corpo()->velocity().y, 0, 0.05f) << "it lies on the shelf";
    EXPECT_FALSE(emCasa());
    ASSERT_TRUE(esperarVolta(static_cast<int>(60 * jogo2_2drag::kParada) + 10));
}

// Only the ball scores: another thing dropping into the zone changes nothing.
TEST_F(Basquete, SoABolaMarcaPonto) {
    jogar(inicio.x);
    while (!aroAtivo()) run.frames();
    eng::GameObject* ponto = run.object("ponto");
    ASSERT_TRUE(run.add(R"({"objects": [{"name": "sapato", "position": [-1.5, 2.6, 0],
        "components": [{"type": "Rigidbody2D", "gravityScale": 1},
                       {"type": "CircleCollider2D", "radius": 0.2}]}]})").empty());
    run.frames(30);
    EXPECT_EQ(cesta(), "cesta");
    EXPECT_FALSE(soundOf(ponto)->isPlaying());
}

}  // namespace
