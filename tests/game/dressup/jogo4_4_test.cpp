// Car track (scene "jogo4_4"): a car and a track are chosen, the start button runs the car round
// the shown track with turning wheels, and a car that hits the rock falls and is put back after
// 2 s. Nothing can be changed while a car runs.
#include "game_test.h"
#include "rooms/dressup/jogo4_4.h"

using namespace gametest;

namespace {

class Pista : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_4"));
        run.frames(2);
    }
    // The cars of both tracks, by their fields' order: carro1 .. carro3, carro2_1 .. carro2_3.
    std::vector<bool> mostrados() {
        std::vector<bool> v;
        for (const char* p : {"pista1", "pista2"})
            for (int n = 1; n <= 3; ++n) {
                std::string nome = std::string("carro_") + p[5] + "_" + num(n);
                eng::GameObject* pista = nullptr;
                for (auto& o : run->objects())
                    if (o->name() == p && o->inScene()) pista = o.get();
                v.push_back(pista->transform().find(nome)->gameObject().activeInHierarchy());
            }
        return v;
    }
    eng::GameObject* carroNaPista() { return run.object("carro"); }
    void largar() { run.tapObject("largada"); }
};

TEST_F(Pista, OCarroEAPistaEscolhidosAparecem) {
    EXPECT_EQ(mostrados(), (std::vector<bool>{true, false, false, false, false, false}));
    run.tapObject("carro3");
    run.tapObject("pista2bt");
    run.frames(1);
    EXPECT_EQ(mostrados(), (std::vector<bool>{false, false, false, false, false, true}));
    run.tapObject("pista1bt");
    run.frames(1);
    EXPECT_EQ(mostrados(), (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(jogo4_4::carro, 3);
}

// The run: the wheels turn only while it lasts; it is not a loop, so it ends at the start line
// and the buttons work again.
TEST_F(Pista, UmaVoltaComRodasGirando) {
    eng::GameObject* carro = carroNaPista();
    eng::Vec2 inicio = xy(carro);
    largar();
    EXPECT_EQ(animState(carro), "carroanim");
    EXPECT_EQ(animState(run.object("largada")), "clique");
    EXPECT_TRUE(soundOf(run.object("largada"))->isPlaying());
    run.seconds(1);
    EXPECT_TRUE(animatorOf(run.object("roda1"))->enabled());
    EXPECT_TRUE(animatorOf(run.object("roda2"))->enabled());
    EXPECT_GT(std::abs(xy(carro).x - inicio.x), 1) << "it is on its way";
    // During the run neither the car nor the track changes.
    run.tapObject("carro2");
    run.tapObject("pista2bt");
    run.frames(1);
    EXPECT_EQ(jogo4_4::carro, 1);
    EXPECT_EQ(mostrados()[0], true);
    run.seconds(7.5);
    EXPECT_EQ(animState(carro), "New State");
    EXPECT_FALSE(animatorOf(run.object("roda1"))->enabled());
    EXPECT_NEAR(xy(carro).x, inicio.x, 1e-3);
    EXPECT_NEAR(xy(carro).y, inicio.y, 1e-3);
    run.tapObject("carro2");
    run.frames(1);
    EXPECT_EQ(jogo4_4::carro, 2);
}

// The start button takes a press only while its own bounce rests in "normal", and not during a run.
TEST_F(Pista, OBotaoSoLargaEmRepouso) {
    eng::GameObject* bt = run.object("largada");
    animatorOf(bt)->play("clique");
    run.frames(1);
    run.press(xy(bt));
    EXPECT_NE(animState(carroNaPista()), "carroanim");
    run.release();
    run.seconds(0.5);
    largar();
    ASSERT_EQ(animState(carroNaPista()), "carroanim");
    run.seconds(1);
    soundOf(bt)->stop();
    largar();
    EXPECT_FALSE(soundOf(bt)->isPlaying()) << "a second start during the run does nothing";
}

// On the first frame no car is known yet: a press then does nothing (and does not crash).
TEST(PistaPrimeiroQuadro, UmToqueAntesDeAcharOCarroNaoFazNada) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo4_4"));
    eng::GameObject* bt = run.object("largada");
    run->input().pointerDown(screenOf(xy(bt)));
    run.frames(1);
    run.release();
    run.frames(2);
    EXPECT_NE(animState(run.object("carro")), "carroanim");
    run.tapObject("largada");
    EXPECT_EQ(animState(run.object("carro")), "carroanim");
}

// On the second track the rock stops the car: it falls, and 2 s later it is back at the start,
// at rest, and the wheels and buttons work again.
TEST_F(Pista, APedraDerrubaOCarro) {
    run.tapObject("pista2bt");
    run.frames(1);
    eng::GameObject* carro = carroNaPista();
    eng::Vec2 inicio = xy(carro);
    largar();
    eng::Animator* anim = animatorOf(carro);
    int quadros = 0;
    while (anim->enabled() && quadros < 600) {
        run.frames(1);
        ++quadros;
    }
    ASSERT_FALSE(anim->enabled()) << "the car never hit the rock";
    float y = xy(carro).y;
    run.seconds(1);
    EXPECT_LT(xy(carro).y, y - 1) << "it falls";
    run.seconds(1.1);
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(animState(carro), "New State");
    EXPECT_NEAR(xy(carro).x, inicio.x, 1e-3);
    EXPECT_NEAR(xy(carro).y, inicio.y, 1e-3);
    run.seconds(1);
    EXPECT_NEAR(xy(carro).y, inicio.y, 1e-3) << "at rest, no gravity";
    EXPECT_FALSE(animatorOf(run.object("roda1"))->enabled());
    run.tapObject("pista1bt");
    run.frames(1);
    EXPECT_EQ(mostrados()[0], true);
}

// A child's turn: the blue car once round the oval, then the yellow car on the rocky road until
// it crashes and comes back; the game is still there and ready for another go.
TEST_F(Pista, UmaCriancaFazCorridas) {
    run.tapObject("carro2");
    run.frames(1);
    largar();
    run.seconds(8.5);
    EXPECT_EQ(animState(carroNaPista()), "New State");
    run.tapObject("carro3");
    run.tapObject("pista2bt");
    run.frames(1);
    EXPECT_EQ(mostrados(), (std::vector<bool>{false, false, false, false, false, true}));
    largar();
    run.seconds(10);
    EXPECT_EQ(animState(carroNaPista()), "New State");
    largar();
    EXPECT_EQ(animState(carroNaPista()), "carroanim");
    EXPECT_EQ(run.scene(), "jogo4_4");
}

}  // namespace
