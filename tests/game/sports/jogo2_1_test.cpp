// Bowling (scene "jogo2_1"): the ball, let go, rolls up the lane pushed to the side by where the
// finger was let go, shrinking as it goes; the pins it touches fall; past the pins it drops out
// of sight and comes home, and every pin stands up again.
#include "rooms/sports/jogo2_1drag.h"
#include "rooms/sports/jogo2_1pino.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Boliche : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_1"));
        run.frames(2);
        bola = run.object("bola");
        casa = xy(bola);
    }
    eng::Rigidbody2D* corpo() { return bola->getComponent<eng::Rigidbody2D>(); }
    // A child's throw: press the ball, slide up to `solta`, let go there.
    void jogar(eng::Vec2 solta) {
        run.press(xy(bola));
        run.move(solta, 6);
        run.release();
    }
    // Frames until the ball is home again (at most `limite`); false if it never comes.
    bool esperarVolta(int limite = 600) {
        for (int i = 0; i < limite; ++i) {
            run.frames();
            if (!rolando() && xy(bola).y == casa.y && corpo()->gravityScale() == 0) return true;
        }
        return false;
    }
    bool rolando() { return imagePath(spriteOf(bola)) == "brinquedo9_7"; }
    std::string pino(const char* nome) { return animState(run.object(nome)); }

    eng::GameObject* bola = nullptr;
    eng::Vec2 casa;
};

// Let go, the ball sounds, shows its rolling picture and logs the side it was thrown to (the
// side itself, the same in every ball game, is in the throw's own test).
TEST_F(Boliche, ASolturaSoaMostraARolarEDizOLado) {
    run.press(xy(bola));
    run.move({-2, -3.5f}, 3);
    run.release();
    run.frames(1);
    EXPECT_TRUE(soundOf(bola)->isPlaying());
    EXPECT_EQ(imagePath(spriteOf(bola)), "brinquedo9_7");
    const std::string& linha = run->log().lines().back();
    ASSERT_EQ(linha.rfind("direcao: ", 0), 0u) << linha;
    EXPECT_NEAR(std::stof(linha.substr(9)), -2, 1e-3) << "the finger's world x";
}

// A straight throw: the front pin falls, the ball goes past the pins, drops behind the lane and
// is home again at full size with its resting picture, and every pin stands.
TEST_F(Boliche, JogadaRetaDerrubaOPinoDaFrenteEABolaVoltaParaCasa) {
    jogar({0, -3});
    bool passou = false, soou = false;
    float menor = 1;
    eng::AudioSource* somDoPino = soundOf(run.object("brinquedo9_0"));
    for (int i = 0; i < 400 && !passou; ++i) {
        run.frames();
        menor = std::min(menor, bola->transform().localScale().x);
        passou = xy(bola).y > jogo2_1drag::kPassou;
        soou = soou || somDoPino->isPlaying();
    }
    ASSERT_TRUE(passou) << "the ball reaches the end of the lane";
    EXPECT_EQ(pino("brinquedo9_0"), "pino1");
    EXPECT_TRUE(soou) << "a falling pin clatters";
    EXPECT_LT(menor, 0.6f) << "it shrank as it went away";
    EXPECT_GE(menor, jogo2_1drag::kMenor - 0.01f) << "but only down to a floor";
    run.frames(3);
    EXPECT_EQ(spriteOf(bola)->sortingOrder, -1) << "behind the lane as it drops";
    EXPECT_FLOAT_EQ(corpo()->gravityScale(), 1);
    ASSERT_TRUE(esperarVolta());
    EXPECT_FLOAT_EQ(xy(bola).x, casa.x);
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, 1);
    EXPECT_EQ(imagePath(spriteOf(bola)), "brinquedo9_6");
    EXPECT_EQ(spriteOf(bola)->sortingOrder, 0);
    EXPECT_FLOAT_EQ(corpo()->velocity().y, 0);
    run.frames(30);
    for (const char* n : jogo2_1pino::kNomes) EXPECT_EQ(pino(n), "normal") << n;
    EXPECT_FLOAT_EQ(xy(bola).y, casa.y) << "and it stays there";
}

// A throw far to the side rolls up the gutter past every pin, drops behind the lane and comes
// home the same.
TEST_F(Boliche, JogadaNaCanaletaNaoDerrubaNadaEVolta) {
    jogar({-3.5f, -3.5f});
    bool passou = false;
    for (int i = 0; i < 400 && !passou; ++i) {
        run.frames();
        passou = xy(bola).y > jogo2_1drag::kPassou;
    }
    ASSERT_TRUE(passou);
    EXPECT_LT(xy(bola).x, -1.2f) << "along the left side";
    for (const char* n : {"brinquedo9_0", "brinquedo9_2", "brinquedo9_5"}) EXPECT_EQ(pino(n), "normal") << n;
    ASSERT_TRUE(esperarVolta());
    EXPECT_FLOAT_EQ(xy(bola).x, casa.x);
}

// Every fallen pin stands up at the return, not only the one the ball's field names.
TEST_F(Boliche, TodosOsPinosLevantamJuntos) {
    for (const char* n : jogo2_1pino::kNomes) animatorOf(run.object(n))->play("pino2");
    bola->transform().setPosition({0, -7.5f, 0});
    run.frames(2);
    for (const char* n : jogo2_1pino::kNomes) EXPECT_EQ(pino(n), "normal") << n;
}

// A pin falls only from "normal": a second touch only writes the log line.
TEST_F(Boliche, PinoCaidoNaoCaiDeNovo) {
    eng::GameObject* p = run.object("brinquedo9_3");
    auto* a = animatorOf(p);
    a->play("pino4");
    run.frames(40);
    float t = a->stateTime();
    std::size_t linhas = run->log().lines().size();
    p->getComponent<jogo2_1pino>()->onOverlapBegin(*bola->getComponent<eng::CircleCollider2D>());
    run.frames(1);
    EXPECT_EQ(a->currentStateName(), "pino4");
    EXPECT_GT(a->stateTime(), t) << "not restarted";
    EXPECT_EQ(run->log().lines().size(), linhas + 1);
    EXPECT_EQ(run->log().lines().back(), "colidiu");
}

// A throw held back (a toy in the way) comes home after a few seconds instead of rolling on.
TEST_F(Boliche, JogadaQueNaoChegaAosPinosVoltaSozinha) {
    ASSERT_TRUE(run.add(R"({"objects": [{"name": "bloqueio", "position": [0, -2.5, 0],
        "components": [{"type": "BoxCollider2D", "size": [8, 0.3]}]}]})").empty());
    jogar({0, -3.5f});
    run.seconds(2);
    EXPECT_TRUE(rolando());
    EXPECT_LT(xy(bola).y, -2.5f);
    ASSERT_TRUE(esperarVolta(60 * 6));
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, 1);
}

// Pressed again while it rolls, the ball sounds again and is pushed again.
TEST_F(Boliche, BolaRolandoJogadaDeNovo) {
    jogar({0, -3});
    run.frames(20);
    soundOf(bola)->stop();
    float vx = corpo()->velocity().x;
    run.press(xy(bola));
    run->input().pointerMove(screenOf({2, xy(bola).y}));
    run.release();
    run.frames(1);
    EXPECT_TRUE(soundOf(bola)->isPlaying());
    EXPECT_GT(corpo()->velocity().x, vx + 3) << "the new sideways push adds to the motion";
}

}  // namespace
