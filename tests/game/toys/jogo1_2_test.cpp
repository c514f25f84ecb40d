// The owl's following eyes (scene "jogo1_2"): while the screen is touched the pupils creep toward
// the finger, one step a frame, up to their limits.
#include <algorithm>

#include "game_test.h"
#include "rooms/toys/jogo1_olho.h"

using namespace gametest;

namespace {

class Olhos : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_2"));
        run.frames(2);
        olho1 = run.find("brinquedoolho");
        olho2 = run.find("brinquedoolho2");
        ASSERT_NE(olho1, nullptr);
        ASSERT_NE(olho2, nullptr);
    }
    static eng::Vec3 local(eng::GameObject* g) { return g->transform().localPosition(); }
    eng::GameObject* olho1 = nullptr;
    eng::GameObject* olho2 = nullptr;
};

TEST_F(Olhos, SemToqueAsPupilasFicam) {
    eng::Vec3 a = local(olho1), b = local(olho2);
    run->input().pointerMove(screenOf({7, 3}));
    run.frames(20);
    EXPECT_EQ(local(olho1), a);
    EXPECT_EQ(local(olho2), b);
}

TEST_F(Olhos, AsPupilasVaoAteOLimiteDoLadoDoDedo) {
    struct Caso {
        eng::Vec2 dedo;
        bool direita, cima;
    } casos[] = {{{7, 3}, true, true}, {{-7, -3}, false, false}, {{7, -3}, true, false}, {{-7, 3}, false, true}};
    for (const auto& c : casos) {
        run.press(c.dedo);
        run.frames(30);
        for (const auto& l : jogo1_olho::pupilas) {
            eng::Vec3 p = local(run.find(l.nome));
            SCOPED_TRACE(std::string(l.nome) + (c.direita ? " right" : " left") + (c.cima ? " up" : " down"));
            // They stop one step of 0.05 past the limit at most.
            if (c.direita) EXPECT_TRUE(p.x >= l.direita && p.x <= l.direita + 0.05f + 1e-4f) << p.x;
            else EXPECT_TRUE(p.x <= l.esquerda && p.x >= l.esquerda - 0.05f - 1e-4f) << p.x;
            if (c.cima) EXPECT_TRUE(p.y >= l.cima && p.y <= l.cima + 0.05f + 1e-4f) << p.y;
            else EXPECT_TRUE(p.y <= l.baixo && p.y >= l.baixo - 0.05f - 1e-4f) << p.y;
            EXPECT_EQ(p.z, 0);
        }
        run.release();
    }
}

TEST_F(Olhos, UmPassoPorQuadro) {
    eng::Vec3 a = local(olho1);
    run.press({7, 3});
    EXPECT_NEAR(local(olho1).x, a.x + 0.05f, 1e-5);
    EXPECT_NEAR(local(olho1).y, a.y + 0.05f, 1e-5);
    run.release();
}

// The pupil's parent stands at (1, 0.3): a finger right over a pupil is its target. Near the
// target both steps fire in one frame and land a step below, so it trembles just under it.
TEST_F(Olhos, DedoEmCimaDaPupilaElaTreme) {
    eng::Vec2 onde = xy(olho1);
    eng::Vec3 a = local(olho1);
    run.press(onde);
    float menor = a.x, maior = a.x;
    for (int i = 0; i < 20; ++i) {
        run.frames();
        eng::Vec3 p = local(olho1);
        menor = std::min(menor, p.x);
        maior = std::max(maior, p.x);
        EXPECT_GE(p.x, a.x - 0.1f - 1e-4f);
        EXPECT_LE(p.x, a.x + 1e-4f);
        EXPECT_GE(p.y, a.y - 0.1f - 1e-4f);
        EXPECT_LE(p.y, a.y + 1e-4f);
    }
    EXPECT_GT(maior - menor, 0.04f) << "it does not sit still";
    run.release();
}

}  // namespace
