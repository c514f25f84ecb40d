// Archery (scene "jogo2_3"): the bow pressed and pulled to the left draws the arrow and the
// string after the finger and tilts with its height; let go, the arrow flies right, sticks in
// what it hits (a target wobbles) and is back on the bow a second later.
#include "rooms/sports/jogo2_3drag.h"
#include "rooms/sports/jogo2_3flecha.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Arco : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_3"));
        run.frames(2);
        arco = run.object("arco");
        flecha = run.object("flecha");
    }
    eng::Rigidbody2D* corpo() { return flecha->getComponent<eng::Rigidbody2D>(); }
    eng::Vec3 puxador() { return arco->getComponent<eng::LineRenderer>()->points[1]; }
    bool noArco() {
        eng::Vec3 lp = flecha->transform().localPosition();
        return flecha->transform().parent() == &arco->transform() && lp.x == jogo2_3drag::kNoArco.x &&
               lp.y == jogo2_3drag::kNoArco.y;
    }
    eng::Vec2 cabo() { return {-5.8f, -0.6f}; }  // on the bow's grip

    eng::GameObject* arco = nullptr;
    eng::GameObject* flecha = nullptr;
};

TEST_F(Arco, PuxarParaAEsquerdaLevaFlechaECordaEInclinaOArco) {
    run.press(cabo());
    run.move({-7.3f, -1.5f}, 5);
    run.frames(1);  // held still: the tilt no longer turns the arrow away from its place
    EXPECT_NEAR(xy(flecha).x, -7.3f + 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(xy(flecha).y, -0.35f);
    EXPECT_NEAR(puxador().x, -7.3f, 1e-3);
    EXPECT_NEAR(puxador().y, run.object("comecoflecha")->transform().position().y, 1e-3);
    EXPECT_NEAR(arco->transform().eulerAngles().z, 6.0f, 0.01f) << "-4 x the finger's height";
    run.move({-7.3f, 1.0f}, 5);
    EXPECT_NEAR(arco->transform().eulerAngles().z, 356.0f, 0.01f) << "above the middle: clockwise";
    run.release();
    EXPECT_FLOAT_EQ(arco->transform().eulerAngles().z, 0) << "straight again when let go";
    EXPECT_EQ(puxador().x, jogo2_3drag::kCordaSolta.x);
}

TEST_F(Arco, PuxarParaADireitaOuPoucoNaoMexeNada) {
    eng::Vec2 antes = xy(flecha);
    run.press(cabo());
    run.move({cabo().x + 1.5f, cabo().y}, 4);
    run.move({cabo().x - 0.15f, cabo().y - 1}, 4);
    EXPECT_EQ(xy(flecha).x, antes.x);
    EXPECT_EQ(puxador().x, jogo2_3drag::kCordaSolta.x);
    EXPECT_FLOAT_EQ(arco->transform().eulerAngles().z, 0);
}

// The child pulls and lets go: the arrow flies, dips its nose, sticks in the big target, which
// wobbles, and is back on the bow a second later.
TEST_F(Arco, AFlechaAcertaOAlvoEVoltaParaOArco) {
    eng::GameObject* alvo = run.object("alvo1");
    run.press(cabo());
    run.move({-7.5f, -0.7f}, 6);
    run.release();
    EXPECT_EQ(clipPath(soundOf(arco)), "fx/flecha1");
    EXPECT_TRUE(soundOf(arco)->isPlaying());
    EXPECT_FLOAT_EQ(corpo()->gravityScale(), 4);
    run.frames(1);
    EXPECT_GT(corpo()->velocity().x, 20);
    run.frames(3);
    EXPECT_GT(flecha->transform().eulerAngles().z, 300) << "its nose dips as it flies";
    bool acertou = false;
    for (int i = 0; i < 60 && !acertou; ++i) {
        run.frames();
        acertou = jogo2_3flecha::acertou;
    }
    ASSERT_TRUE(acertou);
    EXPECT_EQ(flecha->transform().parent(), &alvo->transform()) << "it sticks in the target";
    EXPECT_EQ(animState(alvo), "acerto");
    EXPECT_EQ(clipPath(soundOf(flecha)), "fx/flecha2");
    run.frames(10);
    EXPECT_FLOAT_EQ(corpo()->velocity().x, 0);
    EXPECT_FLOAT_EQ(corpo()->gravityScale(), 0);
    // While it sticks, the bow ignores a pull.
    run.press(cabo());
    run.move({-7.5f, -0.7f}, 4);
    EXPECT_EQ(flecha->transform().parent(), &alvo->transform());
    EXPECT_EQ(puxador().x, jogo2_3drag::kCordaSolta.x);
    run.release();
    EXPECT_FLOAT_EQ(corpo()->gravityScale(), 0) << "nor does it fire";
    run.seconds(1.0);
    EXPECT_TRUE(noArco());
    EXPECT_FALSE(jogo2_3flecha::acertou);
    EXPECT_FLOAT_EQ(flecha->transform().eulerAngles().z, 0);
    EXPECT_EQ(animState(alvo), "normal");
    run.frames(30);
    EXPECT_TRUE(noArco()) << "and it rests there";
}

// Let go without a pull the arrow still flies, by where it rests; into the ground (no state
// machine) it is still a hit and comes back.
TEST_F(Arco, SemPuxarAindaAtiraEOChaoTambemSegura) {
    run.tap(cabo());
    run.frames(2);
    EXPECT_GT(corpo()->velocity().x, 10);
    bool acertou = false;
    for (int i = 0; i < 120 && !acertou; ++i) {
        run.frames();
        acertou = jogo2_3flecha::acertou;
    }
    ASSERT_TRUE(acertou);
    run.seconds(1.05);
    EXPECT_TRUE(noArco());
}

TEST_F(Arco, FlechaForaDoCampoVoltaNaHora) {
    for (eng::Vec3 fora : {eng::Vec3{71, 0, 0}, eng::Vec3{10, -18, 0}}) {
        corpo()->setVelocity({5, 5});
        flecha->transform().setLocalPosition(fora);
        run.frames(1);
        EXPECT_TRUE(noArco()) << fora.x << ", " << fora.y;
        EXPECT_FLOAT_EQ(corpo()->velocity().x, 0);
    }
}

}  // namespace
