// The small games of the toy room: the owl's following eyes (scene "jogo1_2"), the horn car
// (scene "jogo1_3") and the tap toys (scene "jogo1_7").
#include <algorithm>

#include "rooms/toys/jogo1_carrinho.h"
#include "rooms/toys/jogo1_olho.h"
#include "toys_harness.h"

using toytest::anim;
using toytest::Mesa;

namespace {

// --- following eyes -------------------------------------------------------------------------

class Olhos : public ::testing::Test {
protected:
    // Two frames pass after loading, so the tests read the pupils once the scene is running. A
    // fatal assertion here keeps the test body from running with null pointers.
    void SetUp() override {
        ASSERT_TRUE(m.cena("jogo1_2"));
        m.quadros(2);
        olho1 = m.achar("brinquedoolho");
        olho2 = m.achar("brinquedoolho2");
        ASSERT_NE(olho1, nullptr);
        ASSERT_NE(olho2, nullptr);
    }
    static eng::Vec3 local(eng::GameObject* g) { return g->transform().localPosition(); }
    Mesa m;
    eng::GameObject* olho1 = nullptr;
    eng::GameObject* olho2 = nullptr;
};

// The pointer moves without a press, so the finger's place alone must not pull the pupils. The
// comparison is exact because not even a rounding step is expected.
TEST_F(Olhos, SemToqueAsPupilasFicam) {
    eng::Vec3 a = local(olho1), b = local(olho2);
    m.e().input().pointerMove(Mesa::tela({7, 3}));
    m.quadros(20);
    EXPECT_EQ(local(olho1), a);
    EXPECT_EQ(local(olho2), b);
}

// The cases run on one scene without a reset: each starts where the last one left the pupils, so
// the second has to cross the whole range from upper right to lower left.
TEST_F(Olhos, AsPupilasVaoAteOLimiteDoLadoDoDedo) {
    struct Caso {
        eng::Vec2 dedo;
        bool direita, cima;
    } casos[] = {{{7, 3}, true, true}, {{-7, -3}, false, false}, {{7, -3}, true, false}, {{-7, 3}, false, true}};
    for (const auto& c : casos) {
        m.apertar(c.dedo);
        // With the frame of the press this makes 31 steps of 0.05, or 1.55 units on each axis. A
        // pupil whose range is wider than that would not reach its limit in time.
        m.quadros(30);
        // Names and limits come from the game's own table, so a pupil added there is checked here
        // too. The limits are local to the parent, hence the local position.
        for (const auto& l : jogo1_olho::pupilas) {
            eng::Vec3 p = local(m.achar(l.nome));
            SCOPED_TRACE(std::string(l.nome) + (c.direita ? " right" : " left") + (c.cima ? " up" : " down"));
            // They stop one step of 0.05 past the limit at most.
            if (c.direita) EXPECT_TRUE(p.x >= l.direita && p.x <= l.direita + 0.05f + 1e-4f) << p.x;
            else EXPECT_TRUE(p.x <= l.esquerda && p.x >= l.esquerda - 0.05f - 1e-4f) << p.x;
            if (c.cima) EXPECT_TRUE(p.y >= l.cima && p.y <= l.cima + 0.05f + 1e-4f) << p.y;
            else EXPECT_TRUE(p.y <= l.baixo && p.y >= l.baixo - 0.05f - 1e-4f) << p.y;
            EXPECT_EQ(p.z, 0);
        }
        m.soltar();
    }
}

// The press runs exactly one frame, so exactly one step is seen. Each axis moves its own 0.05,
// however far off the finger is: 7 across and 3 up give the same step.
TEST_F(Olhos, UmPassoPorQuadro) {
    eng::Vec3 a = local(olho1);
    m.apertar({7, 3});
    EXPECT_NEAR(local(olho1).x, a.x + 0.05f, 1e-5);
    EXPECT_NEAR(local(olho1).y, a.y + 0.05f, 1e-5);
    m.soltar();
}

// The pupil's parent stands at (1, 0.3): a finger right over a pupil is its target. Near the
// target both steps fire in one frame and land a step below, so it trembles just under it.
TEST_F(Olhos, DedoEmCimaDaPupilaElaTreme) {
    // The finger needs a world point while the bounds below are local, so the pupil's place is
    // taken in both spaces before the press moves it.
    eng::Vec2 onde = Mesa::xy(olho1);
    eng::Vec3 a = local(olho1);
    m.apertar(onde);
    float menor = a.x, maior = a.x;
    for (int i = 0; i < 20; ++i) {
        m.quadros();
        eng::Vec3 p = local(olho1);
        menor = std::min(menor, p.x);
        maior = std::max(maior, p.x);
        // The window is two steps wide and lies below the start: from a.x - 0.1 up to a.x, with
        // 1e-4 for float rounding. The same holds for y.
        EXPECT_GE(p.x, a.x - 0.1f - 1e-4f);
        EXPECT_LE(p.x, a.x + 1e-4f);
        EXPECT_GE(p.y, a.y - 0.1f - 1e-4f);
        EXPECT_LE(p.y, a.y + 1e-4f);
    }
    // The bound sits just under one step of 0.05, so a single full step between the extremes
    // passes and rounding noise does not.
    EXPECT_GT(maior - menor, 0.04f) << "it does not sit still";
    m.soltar();
}

// --- horn car -------------------------------------------------------------------------------

class Carrinho : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.cena("jogo1_3"));
        m.quadros(2);
        carro = m.achar("carrinho");
        ASSERT_NE(carro, nullptr);
        buzina = toytest::som(carro);
    }
    Mesa m;
    eng::GameObject* carro = nullptr;
    eng::AudioSource* buzina = nullptr;
};

// Two held frames are 0.033 s, below the 0.1 s that turns a press into a push, so the car honks
// and keeps its place.
TEST_F(Carrinho, ToqueBuzina) {
    eng::Vec2 p = Mesa::xy(carro);
    m.apertar(p);
    m.quadros(2);
    m.soltar();
    EXPECT_TRUE(buzina->isPlaying());
    EXPECT_NEAR(Mesa::xy(carro).x, p.x, 1e-5);
    EXPECT_EQ(toytest::clipe(buzina), "fx/buzina");
}

// Twelve drag frames are 0.2 s, well into a push. The finger also goes up to 2 and down to -4, but
// the car takes just its x and stays at the road's height.
TEST_F(Carrinho, EmpurradoAndaNaEstradaSemBuzinar) {
    m.apertar(Mesa::xy(carro));
    m.mover({6.5f, 2.0f}, 12);
    EXPECT_NEAR(Mesa::xy(carro).x, 6.5f, 1e-3);
    EXPECT_FLOAT_EQ(Mesa::xy(carro).y, jogo1_carrinho::kEstrada);
    m.mover({-8.8f, -4.0f}, 12);  // to the screen's edge: no limit
    EXPECT_NEAR(Mesa::xy(carro).x, -8.8f, 1e-3);
    EXPECT_FLOAT_EQ(Mesa::xy(carro).y, jogo1_carrinho::kEstrada);
    m.soltar();
    EXPECT_FALSE(buzina->isPlaying());
}

TEST_F(Carrinho, SeisQuadrosDeArrasteJaSaoEmpurrao) {
    // 6 drag frames = 0.1 s: it moves in the last one and does not honk.
    eng::Vec2 p = Mesa::xy(carro);
    m.apertar(p);
    // The finger covers the whole distance in these five frames (0.083 s) and the car still waits.
    // The sixth frame keeps the finger where it is, so it is the time, not more movement, that
    // makes the car jump the full unit.
    m.mover({p.x + 1, p.y}, 5);
    EXPECT_NEAR(Mesa::xy(carro).x, p.x, 1e-5);
    m.mover({p.x + 1, p.y}, 1);
    EXPECT_NEAR(Mesa::xy(carro).x, p.x + 1, 1e-3);
    m.soltar();
    EXPECT_FALSE(buzina->isPlaying());
    // The time starts again with every press.
    m.apertar(Mesa::xy(carro));
    // Had the 0.1 s of the push been kept, these two frames would add to it and the press would
    // count as another push, without a honk.
    m.quadros(2);
    m.soltar();
    EXPECT_TRUE(buzina->isPlaying());
}

// --- tap toys -------------------------------------------------------------------------------

TEST(BrinquedosDeToque, CadaUmTocaEAnimaUmaVezPorToque) {
    Mesa m;
    ASSERT_TRUE(m.cena("jogo1_7"));
    m.quadros(2);
    const char* brinquedos[][2] = {{"caixa", "fx/brinquedo7_1"}, {"pato", "fx/brinquedo7_2"}, {"tambor", "fx/brinquedo7_3"},
                                   {"chocalho", "fx/brinquedo7_4"}, {"xilofone", "fx/brinquedo7_5"}};
    for (const auto& b : brinquedos) {
        SCOPED_TRACE(b[0]);
        eng::GameObject* g = m.achar(b[0]);
        ASSERT_NE(g, nullptr);
        eng::AudioSource* som = toytest::som(g);
        // The clip is already on the toy before the first tap.
        EXPECT_EQ(toytest::clipe(som), b[1]);
        ASSERT_EQ(anim(g)->currentStateName(), "normal");
        m.tocar(Mesa::xy(g));
        EXPECT_TRUE(som->isPlaying());
        EXPECT_EQ(anim(g)->currentStateName(), "anim");
        // A tap during its show is ignored: the sound is not started again.
        som->stop();
        // The sound was stopped by hand so that a restart would show: were it still playing from
        // the first tap, an accepted second tap would look the same as an ignored one.
        m.tocar(Mesa::xy(g));
        EXPECT_FALSE(som->isPlaying());
        // Both waits share this counter, which keeps a stuck animation from hanging the test: the
        // first gives up after about 200 frames, the second when the total reaches about 400.
        int n = 0;
        while (anim(g)->currentStateName() != "normal" && n++ < 200) m.quadros();
        ASSERT_EQ(anim(g)->currentStateName(), "normal");
        m.tocar(Mesa::xy(g));
        EXPECT_TRUE(som->isPlaying());
        while (anim(g)->currentStateName() != "normal" && n++ < 400) m.quadros();
    }
}

TEST(BrinquedosDeToque, OPalhacoSoApareceQuandoACaixaAbre) {
    Mesa m;
    ASSERT_TRUE(m.cena("jogo1_7"));
    m.quadros(2);
    eng::GameObject* caixa = m.achar("caixa");
    // The search goes through the box's own transform and finds the clown although it is inactive
    // at this point.
    eng::Transform* palhaco = caixa->transform().find("palhaco");
    ASSERT_NE(palhaco, nullptr);
    EXPECT_FALSE(palhaco->gameObject().activeSelf());
    m.tocar(Mesa::xy(caixa));
    // With the two frames of the tap this is about 0.28 s into the show, when the clown must
    // already be more than 1.5 above the box. The 90 frames further down bring it to about 1.8 s,
    // by when the show must be over. A change to the animation's timing has to respect both
    // moments.
    m.quadros(15);
    EXPECT_TRUE(palhaco->gameObject().activeSelf());
    EXPECT_GT(palhaco->position().y, caixa->transform().position().y + 1.5f) << "out of the box";
    m.quadros(90);
    EXPECT_EQ(anim(caixa)->currentStateName(), "normal");
    EXPECT_FALSE(palhaco->gameObject().activeSelf());
}

}  // namespace
