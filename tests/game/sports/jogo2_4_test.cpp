// Football penalty (scene "jogo2_4"): the ball, let go, is kicked toward the goal, to the side by
// where the finger was let go; near the goal the keeper and the frame come alive; a ball in the
// goal lands with a cheer, one the keeper touches is held by him; both are back on the spot two
// seconds later, and a ball that drops out at the bottom at once.
#include "rooms/sports/jogo2_4drag.h"
#include "rooms/sports/jogo2_4ponto.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Penalti : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_4"));
        run.frames(2);
        bola = run.object("bola");
        marca = xy(bola);
    }
    eng::Rigidbody2D* corpo() { return bola->getComponent<eng::Rigidbody2D>(); }
    void chutar(float soltaX) {
        run.press(xy(bola));
        run.move({soltaX, xy(bola).y + 0.8f}, 6);
        run.release();
    }
    bool naMarca() { return xy(bola).x == marca.x && xy(bola).y == marca.y; }
    bool logTem(const std::string& l) {
        for (const auto& x : run->log().lines())
            if (x == l) return true;
        return false;
    }
    // Frames until `ok` holds (at most `limite`).
    template <class F> bool ate(F ok, int limite) {
        for (int i = 0; i < limite; ++i) {
            if (ok()) return true;
            run.frames();
        }
        return ok();
    }

    eng::GameObject* bola = nullptr;
    eng::Vec2 marca;
};

// A kick past the keeper: in the goal (behind the net, the keeper's hands open), down on the
// ground with a cheer, and back on the spot two seconds later with nothing left over.
TEST_F(Penalti, GolComTorcidaEABolaVoltaParaAMarca) {
    chutar(0.5f);
    ASSERT_TRUE(ate([&] { return jogo2_4ponto::ponto; }, 90)) << "the ball entered the goal";
    EXPECT_TRUE(logTem("ponto"));
    run.frames(1);
    EXPECT_EQ(spriteOf(bola)->sortingOrder, 1) << "drawn behind the net";
    ASSERT_TRUE(ate([&] { return clipPath(soundOf(bola)) == "fx/gol"; }, 90)) << "it lands";
    EXPECT_TRUE(soundOf(bola)->isPlaying());
    EXPECT_FALSE(logTem("goleiro"));
    EXPECT_LE(bola->transform().localScale().x, 0.45f);
    run.seconds(1.9);
    EXPECT_FALSE(naMarca());
    run.seconds(0.2);
    EXPECT_TRUE(naMarca());
    EXPECT_FALSE(jogo2_4ponto::ponto);
    EXPECT_EQ(run.find("colisores"), nullptr);
    EXPECT_EQ(run.find("ponto"), nullptr);
    EXPECT_FALSE(run.object("goleiro")->getComponent<eng::PolygonCollider2D>()->enabled());
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, 1);
    run.frames(30);
    EXPECT_TRUE(naMarca());
}

// A kick at the keeper: he holds the ball (it moves with him) until it is back on the spot.
TEST_F(Penalti, OGoleiroSeguraABola) {
    chutar(-1.0f);
    eng::GameObject* goleiro = run.object("goleiro");
    ASSERT_TRUE(ate([&] { return logTem("goleiro"); }, 90));
    EXPECT_EQ(bola->transform().parent(), &goleiro->transform());
    EXPECT_FALSE(bola->getComponent<eng::CircleCollider2D>()->enabled());
    eng::Vec2 antes = xy(bola);
    run.seconds(0.5);
    EXPECT_NE(xy(bola).x, antes.x) << "carried as the keeper moves";
    // A kick now would pull the ball out of his hands: it is ignored.
    run.press(xy(bola));
    run.release();
    EXPECT_EQ(bola->transform().parent(), &goleiro->transform());
    run.seconds(1.6);
    EXPECT_TRUE(naMarca());
    EXPECT_EQ(bola->transform().parent(), nullptr);
    EXPECT_TRUE(bola->getComponent<eng::CircleCollider2D>()->enabled());
    run.frames(30);
    EXPECT_TRUE(naMarca());
}

// Kicked again where it landed, the ball hops and lands again; the first landing's return does
// not snap it back in mid-air, and the second brings it home.
TEST_F(Penalti, ChutadaDeNovoAntesDeVoltar) {
    chutar(0.5f);
    ASSERT_TRUE(ate([&] { return clipPath(soundOf(bola)) == "fx/gol"; }, 120));
    run.seconds(1.5);
    run.press(xy(bola));
    run.release();
    EXPECT_EQ(clipPath(soundOf(bola)), "fx/chute");
    bool voou = false;
    for (int i = 0; i < 30; ++i) {
        run.frames();
        EXPECT_FALSE(naMarca()) << "frame " << i;
        voou = voou || corpo()->velocity().y > 1;
    }
    EXPECT_TRUE(voou);
    ASSERT_TRUE(ate([&] { return naMarca(); }, 60 * 4));
    run.frames(30);
    EXPECT_TRUE(naMarca());
}

// Out at the bottom after entering the goal: back on the spot at once, and the next kick can be
// caught again.
TEST_F(Penalti, QueCaiPorBaixoVoltaNaHoraSemGolGuardado) {
    jogo2_4ponto::ponto = true;
    bola->transform().setPosition({0, -9.5f, 0});
    run.frames(1);
    EXPECT_TRUE(naMarca());
    EXPECT_FALSE(jogo2_4ponto::ponto);
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, 1);
}

TEST(PenaltiVisitas, UmGolDeOutraVisitaNaoFicaGuardado) {
    AppRun run;
    jogo2_4ponto::ponto = true;  // left so by a visit that ended within the two seconds
    ASSERT_TRUE(run.load("jogo2_4"));
    run.frames(2);
    EXPECT_FALSE(jogo2_4ponto::ponto);
}

}  // namespace
