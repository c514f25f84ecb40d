// Pinball (scene "jogo2_10"): a tap on the launcher shoots the ball into the table; a finger on
// either side of the table holds its flipper up; bumpers ding; a drained ball vanishes for a
// second and is back, still, on the launcher.
#include "rooms/sports/jogo2_10.h"
#include "rooms/sports/jogo2_10_2.h"
#include "rooms/sports/jogo2_10bola.h"
#include "rooms/sports/jogo2_10lancador.h"
#include "cantos_test.h"
#include "game_test.h"
#include "rooms/common/cantos.h"

#include <algorithm>
#include <cmath>

using namespace gametest;

namespace {

class Pinball : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_10"));
        run.seconds(0.5);
        bola = run.object("bola");
        esquerdo = run.object("flipper_esquerdo")->getComponent<eng::HingeJoint2D>();
        direito = run.object("flipper_direito")->getComponent<eng::HingeJoint2D>();
    }
    eng::Rigidbody2D* corpo() { return bola->getComponent<eng::Rigidbody2D>(); }
    bool noLancador() {
        eng::Vec2 p = xy(bola);
        return std::fabs(p.x - jogo2_10bola::kLancador.x) < 0.35f && std::fabs(p.y - jogo2_10bola::kLancador.y) < 0.1f;
    }
    bool visivel() { return spriteOf(bola)->color.a == 1; }
    void lancar() { run.tap({2.9f, -2.5f}); }
    std::size_t marcadores() { return run.all("Touch0").size() + run.all("Touch1").size() + run.all("Touch2").size(); }

    eng::GameObject* bola = nullptr;
    eng::HingeJoint2D* esquerdo = nullptr;
    eng::HingeJoint2D* direito = nullptr;
};

const eng::Vec2 kEsquerda{-6, -2}, kDireita{6, -2};

TEST_F(Pinball, UmDedoSeguraAPalhetaDoSeuLado) {
    EXPECT_LT(esquerdo->jointAngle(), -20) << "at rest, down";
    EXPECT_GT(direito->jointAngle(), 20);
    run.fingerDown(1, kEsquerda);
    run.frames(3);
    eng::GameObject* zona = run.object("zona_esquerda");
    EXPECT_EQ(clipPath(soundOf(zona)), "fx/pinball_flipper");
    EXPECT_TRUE(soundOf(zona)->isPlaying());
    run.frames(7);
    EXPECT_GT(esquerdo->jointAngle(), 20) << "up while the finger rests";
    EXPECT_GT(direito->jointAngle(), 20) << "the other one stays down";
    run.frames(30);
    EXPECT_GT(esquerdo->jointAngle(), 20);
    run.fingerUp(1);
    run.frames(10);
    EXPECT_LT(esquerdo->jointAngle(), -20) << "down again";
}

// Two fingers on one side: the first to lift must not drop the flipper under the other.
TEST_F(Pinball, DoisDedosNoMesmoLadoUmSaiEAPalhetaFica) {
    run.fingerDown(1, kDireita);
    run.fingerDown(2, kDireita + eng::Vec2{0.5f, 1});
    run.frames(10);
    EXPECT_LT(direito->jointAngle(), -20);
    run.fingerUp(1);
    run.frames(10);
    EXPECT_TRUE(run.object("zona_direita")->getComponent<jogo2_10_2>()->isKeyPress);
    EXPECT_LT(direito->jointAngle(), -20) << "the resting finger still holds it";
    run.fingerUp(2);
    run.frames(10);
    EXPECT_GT(direito->jointAngle(), 20);
}

TEST_F(Pinball, InvertidaDescansaEmCimaECaiComODedo) {
    run.object("zona_esquerda")->getComponent<jogo2_10>()->isTouched = true;
    run.frames(10);
    EXPECT_GT(esquerdo->jointAngle(), 20);
    run.fingerDown(1, kEsquerda);
    run.frames(3);
    EXPECT_TRUE(soundOf(run.object("zona_esquerda"))->isPlaying()) << "it still clicks";
    run.frames(7);
    EXPECT_LT(esquerdo->jointAngle(), -20);
}

TEST_F(Pinball, OLancadorSoAtiraComABolaNele) {
    ASSERT_TRUE(noLancador());
    lancar();
    run.frames(1);
    eng::GameObject* l = run.object("lancador");
    EXPECT_EQ(clipPath(soundOf(l)), "fx/pinbal0");
    EXPECT_EQ(animState(l), "comeco");
    EXPECT_GT(corpo()->velocity().y, 10) << "shot up the lane";
    run.frames(20);
    ASSERT_FALSE(noLancador());
    soundOf(l)->stop();
    run.frames(25);  // the spring is back at rest
    lancar();
    EXPECT_FALSE(soundOf(l)->isPlaying()) << "nothing on it: no sound";
    EXPECT_EQ(animState(l), "normal");
}

// A ball rolling down onto a flipper is flung back up the table when the thumb comes down.
TEST_F(Pinball, APalhetaDevolveABola) {
    for (bool esquerda : {true, false}) {
        SCOPED_TRACE(esquerda ? "left" : "right");
        bola->transform().setPosition({esquerda ? -1.7f : 0.6f, -2.6f, 0});
        corpo()->setVelocity({0, 0});
        run.frames(12);  // it lands on the flipper at rest
        ASSERT_GT(xy(bola).y, -4.2f) << "on the flipper, not drained";
        run.fingerDown(1, esquerda ? kEsquerda : kDireita);
        float maisRapida = 0;
        for (int i = 0; i < 12; ++i) {
            run.frames();
            maisRapida = std::max(maisRapida, corpo()->velocity().y);
        }
        EXPECT_GT(maisRapida, 4) << "flung up";
        EXPECT_TRUE(visivel());
        run.fingerUp(1);
        run.seconds(2.5);  // drained or not, it is back in play or on the launcher by now
    }
}

// Drained: gone for a second with its sound, then back on the launcher, still, and it stays.
TEST_F(Pinball, BolaPerdidaVoltaParadaNoLancador) {
    bola->transform().setPosition({-0.5f, -4.0f, 0});
    corpo()->setVelocity({0, -3});
    run.frames(10);
    EXPECT_FALSE(visivel());
    EXPECT_EQ(clipPath(soundOf(bola)), "fx/pinbal1");
    EXPECT_TRUE(soundOf(bola)->isPlaying());
    run.seconds(1.0);
    EXPECT_TRUE(visivel());
    EXPECT_TRUE(noLancador());
    run.seconds(3);
    EXPECT_TRUE(noLancador()) << "it does not wander off the launcher";
    EXPECT_LT(std::fabs(corpo()->velocity().x) + std::fabs(corpo()->velocity().y), 0.5f);
    lancar();
    run.frames(2);
    EXPECT_GT(corpo()->velocity().y, 10) << "and it can be shot again";
}

// However the ball leaves the table, it counts as drained and comes back.
TEST_F(Pinball, BolaForaDaMesaVoltaTambem) {
    for (eng::Vec3 fora : {eng::Vec3{9, 0, 0}, eng::Vec3{0, -8, 0}, eng::Vec3{0, 9, 0}}) {
        bola->transform().setPosition(fora);
        run.frames(2);
        EXPECT_FALSE(visivel()) << fora.x << ", " << fora.y;
        run.seconds(1.1);
        EXPECT_TRUE(noLancador()) << fora.x << ", " << fora.y;
    }
}

TEST_F(Pinball, OBatedorFazDim) {
    eng::GameObject* batedor = run.object("sompim");
    bola->transform().setPosition({xy(batedor).x, xy(batedor).y + 1.0f, 0});
    corpo()->setVelocity({0, -6});
    run.frames(8);
    EXPECT_EQ(clipPath(soundOf(bola)), "fx/pinbal2");
    EXPECT_TRUE(soundOf(bola)->isPlaying());
}

// A child's game: launch, then both thumbs on the flippers until the ball drains; it is back on
// the launcher, and with the fingers gone their markers go too.
TEST_F(Pinball, UmaPartidaComOsDoisPolegares) {
    lancar();
    run.frames(30);
    run.fingerDown(1, kEsquerda);
    run.fingerDown(2, kDireita);
    run.frames(5);
    EXPECT_EQ(marcadores(), 2u);
    bool perdida = false;
    for (int i = 0; i < 60 * 30 && !perdida; ++i) {
        // Thumbs lift and press again now and then.
        if (i % 90 == 45) { run.fingerUp(1); run.fingerUp(2); }
        if (i % 90 == 60) { run.fingerDown(1, kEsquerda); run.fingerDown(2, kDireita); }
        run.frames();
        perdida = !visivel();
        ASSERT_LT(std::fabs(xy(bola).x), jogo2_10bola::kMesaX);
    }
    ASSERT_TRUE(perdida) << "the ball drains sooner or later";
    run.fingerUp(1);
    run.fingerUp(2);
    run.seconds(1.2);
    EXPECT_TRUE(noLancador());
    EXPECT_EQ(marcadores(), 0u);
}

// A thumb anywhere on a corner button (back, home, the banner, next) turns no flipper, on every
// screen: lifting it there would leave the game with the flipper still moving. The finger's
// marker has a reach of its own, so the touch zones keep clear of the corners by that too.
TEST(PinballNasTelas, NenhumaZonaDeToqueAlcancaUmCanto) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        ASSERT_TRUE(run.openOn(tela, "jogo2_10"));
        auto* esquerda = run.object("zona_esquerda")->getComponent<jogo2_10>();
        auto* direita = run.object("zona_direita")->getComponent<jogo2_10_2>();
        // A first finger on the table, so that the corner's finger is not the pointer and
        // presses no button.
        run.fingerDown(0, {0, -1.5f});
        run.frames(2);
        const auto [t0, t1] = screenInWorld();
        for (const cantos::Retangulo& c : cantos::proibidos()) {
            float x0 = std::max(c.x0, t0.x), x1 = std::min(c.x1, t1.x);
            float y0 = std::max(c.y0, t0.y), y1 = std::min(c.y1, t1.y);
            if (x1 <= x0 || y1 <= y0) continue;  // off this screen
            int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / 0.3f)));
            int ny = std::max(1, static_cast<int>(std::ceil((y1 - y0) / 0.3f)));
            bool apertou = false;
            for (int i = 0; i <= nx && !apertou; ++i)
                for (int j = 0; j <= ny && !apertou; ++j) {
                    eng::Vec2 p{x0 + (x1 - x0) * i / nx, y0 + (y1 - y0) * j / ny};
                    run.fingerDown(1, p);
                    run.frames(1);
                    apertou = esquerda->isKeyPress || direita->isKeyPress;
                    EXPECT_FALSE(apertou) << "a finger at " << p.x << ", " << p.y << " works a flipper";
                    run.fingerUp(1);
                    run.frames(1);
                }
        }
        EXPECT_EQ(run.scene(), "jogo2_10");
    }
}

// The whole table, frame and all, is seen on every screen, and no corner button or the banner
// lies over it.
TEST(PinballNasTelas, AMesaInteiraApareceEmCadaTela) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        ASSERT_TRUE(run.openOn(tela, "jogo2_10"));
        eng::GameObject* mesa = run.object("mesa");
        eng::Bounds b = spriteOf(mesa)->bounds();
        const auto [t0, t1] = screenInWorld();
        EXPECT_GE(b.min().x, t0.x);
        EXPECT_GE(b.min().y, t0.y) << "the bottom of the frame is cut off";
        EXPECT_LE(b.max().x, t1.x);
        EXPECT_LE(b.max().y, t1.y);
        std::string onde;
        EXPECT_FALSE(numCanto(*mesa, onde)) << onde;
    }
}

}  // namespace
