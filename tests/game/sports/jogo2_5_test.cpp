// Flick shot (scene "jogo2_5"): a quick swipe from the button piece shoots it the way the finger
// went, the faster the harder (with a cap); the ball bounces away from what it touches; in a
// goal it cheers and the game starts again two seconds later.
#include "rooms/sports/jogo2_5bola.h"
#include "rooms/sports/jogo2_5drag.h"
#include "game_test.h"

#include <cmath>

using namespace gametest;

namespace {

float tamanho(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

class Peteleco : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_5"));
        run.frames(2);
        peca = run.object("peca");
        bola = run.object("bola");
    }
    eng::Rigidbody2D* corpo(eng::GameObject* g) { return g->getComponent<eng::Rigidbody2D>(); }
    // A swipe from the piece by `d` over `quadros` frames; the piece's velocity just after.
    eng::Vec2 petelecar(eng::Vec2 d, int quadros) {
        eng::Vec2 p = xy(peca);
        run.press(p);
        run.move(p + d, quadros);
        run.release();
        run.frames(2);  // a frame may go by without a physics step
        return corpo(peca)->velocity();
    }

    eng::GameObject* peca = nullptr;
    eng::GameObject* bola = nullptr;
};

// The flick follows the swipe's average speed: half the time, twice the speed.
TEST_F(Peteleco, OPetelecoSegueAVelocidadeDoDedo) {
    eng::Vec2 v = petelecar({-1, 0}, 8);
    EXPECT_TRUE(soundOf(run.object("som_peteleco"))->isPlaying());
    EXPECT_LT(v.x, -3);
    EXPECT_NEAR(v.y, 0, 0.05f);
    AppRun outra;
    ASSERT_TRUE(outra.load("jogo2_5"));
    outra.frames(2);
    eng::GameObject* p2 = outra.object("peca");
    outra.press(xy(p2));
    outra.move(xy(p2) + eng::Vec2{-1, 0}, 4);
    outra.release();
    outra.frames(2);
    float v2 = p2->getComponent<eng::Rigidbody2D>()->velocity().x;
    // Timed from the press to the release: 9 frames against 5 (moving left, nothing slows it).
    EXPECT_NEAR(v2 / v.x, 9.f / 5.f, 0.01f);
}

TEST_F(Peteleco, SemMexerODedoSoOSom) {
    eng::Vec2 v = petelecar({0, 0}, 3);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_TRUE(soundOf(run.object("som_peteleco"))->isPlaying());
}

// However quick the swipe, the piece leaves no faster than the cap, and at once it is a number.
TEST_F(Peteleco, UmPetelecoRapidoDemaisTemLimite) {
    eng::Vec2 v = petelecar({-6, -2}, 1);
    EXPECT_NEAR(tamanho(v), jogo2_5drag::kMaisRapido, 0.01f);
    EXPECT_NEAR(v.y / v.x, 1.f / 3.f, 0.01f) << "in the swipe's direction";
}

// A press and a release in the same frame (no time between them) gives a bounded flick.
TEST_F(Peteleco, ApertarESoltarNoMesmoQuadro) {
    auto* d = peca->getComponent<jogo2_5drag>();
    run->input().pointerDown(screenOf(xy(peca)));
    run.frames(1);
    d->onPress();
    run->input().pointerMove(screenOf(xy(peca) + eng::Vec2{-2, 0}));
    run.frames(0);
    d->onRelease();
    run.frames(1);
    eng::Vec2 v = corpo(peca)->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_LE(tamanho(v), jogo2_5drag::kMaisRapido + 0.01f);
    run->input().pointerUp();
}

TEST_F(Peteleco, ApertarAPecaEmMovimentoParaEla) {
    petelecar({-1, 1}, 6);
    run.frames(5);
    ASSERT_GT(tamanho(corpo(peca)->velocity()), 1);
    run.press(xy(peca));
    EXPECT_LT(tamanho(corpo(peca)->velocity()), 0.2f);
    run.release();
}

// Touched, the ball is driven away from the middle of what touched it.
TEST_F(Peteleco, ABolaFogeDoMeioDoQueATocou) {
    peca->transform().setPosition({xy(bola).x + 1.5f, xy(bola).y + 0.4f, 0});
    run.frames(1);
    corpo(peca)->setVelocity({-6, 0});
    run.frames(15);
    eng::Vec2 v = corpo(bola)->velocity();
    EXPECT_LT(v.x, -1);
    EXPECT_LT(v.y, 0) << "the piece came from above its middle";
    EXPECT_TRUE(soundOf(run.object("som_batida"))->isPlaying());
}

// A child flicks the piece at the ball until the ball goes in a goal: a cheer, and two seconds
// later the game starts again with everything back in place.
TEST_F(Peteleco, GolEAPartidaRecomeca) {
    eng::Vec2 inicioBola = xy(bola);
    bool gol = false;
    for (int vez = 0; vez < 25 && !gol; ++vez) {
        eng::Vec2 ate = xy(bola) - xy(peca);
        float n = tamanho(ate);
        if (n < 0.01f) ate = {-1, 0}, n = 1;
        petelecar(ate * (0.8f / n), 3);
        for (int i = 0; i < 90 && !gol; ++i) {
            run.frames();
            gol = soundOf(bola)->isPlaying();
        }
    }
    ASSERT_TRUE(gol) << "a goal within the child's flicks";
    eng::GameObject* antiga = bola;
    ASSERT_TRUE(run.runUntilScene("jogo2_5", 1));
    run.seconds(2.1);
    eng::GameObject* nova = run.object("bola");
    EXPECT_NE(nova, antiga) << "the scene was made anew";
    EXPECT_EQ(xy(nova).x, inicioBola.x);
    EXPECT_EQ(xy(nova).y, inicioBola.y);
}

}  // namespace
