// Bubbles (scene "jogo1_6"): the wand held still blows a bubble at its ring that grows; moved
// sideways it lets it go; let go, the bubble floats up; a tap pops a bubble; bubbles high above
// the screen are removed, never the last one.
#include "rooms/toys/estourabolha.h"
#include "rooms/toys/jogo6_drag.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Bolhas : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_6"));
        run.frames(2);
        varinha = run.find("varinha");
        ASSERT_NE(varinha, nullptr);
        cabo = xy(varinha) + eng::Vec2{0, 0.6f};
    }
    jogo6_drag* d() { return varinha->getComponent<jogo6_drag>(); }
    eng::Rigidbody2D* corpo(eng::GameObject* b) { return b->getComponent<eng::Rigidbody2D>(); }
    std::vector<eng::GameObject*> bolhas() { return run.all("bolha"); }

    eng::GameObject* varinha = nullptr;
    eng::Vec2 cabo;  // a point on the wand's handle
};

TEST_F(Bolhas, VarinhaParadaSopraUmaBolhaNoAroQueCresceCadaQuadro) {
    eng::GameObject* primeira = d()->bolha.get();
    run.press(cabo);
    run.frames(1);
    eng::GameObject* nova = d()->bolha.get();
    ASSERT_NE(nova, primeira);
    float s0 = nova->transform().localScale().x;
    EXPECT_NEAR(s0, 0.41f, 1e-5) << "0.4 when made, and the frame's growth";
    run.frames(1);
    ASSERT_EQ(bolhas().size(), 2u) << "a bubble names itself when it starts";
    EXPECT_EQ(nova->transform().parent(), &varinha->transform());
    EXPECT_EQ(nova->tag(), "Player");
    eng::Vec3 lp = nova->transform().localPosition();
    EXPECT_FLOAT_EQ(lp.x, jogo6_drag::kPontaLocal.x);
    EXPECT_FLOAT_EQ(lp.y, jogo6_drag::kPontaLocal.y);
    EXPECT_FLOAT_EQ(corpo(nova)->gravityScale(), 0);
    // 0.01 more in each frame the wand stays still, with no end.
    run.frames(99);
    EXPECT_NEAR(nova->transform().localScale().x, s0 + 1.0f, 1e-3);
    EXPECT_NEAR(nova->transform().localScale().y, s0 + 1.0f, 1e-3);
    EXPECT_EQ(bolhas().size(), 2u) << "one bubble per press";
    run.release();
    EXPECT_EQ(nova->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(corpo(nova)->gravityScale(), -0.1f);
}

TEST_F(Bolhas, VarinhaMovidaDeLadoAndaSoDeLadoESoltaABolhaDevagar) {
    float y = xy(varinha).y;
    run.press(cabo);
    run.frames(10);
    eng::GameObject* b = d()->bolha.get();
    run.move({cabo.x + 3, cabo.y + 1}, 5);
    EXPECT_NEAR(xy(varinha).x, cabo.x + 3, 1e-3);
    EXPECT_NEAR(xy(varinha).y, y, 1e-5);
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(corpo(b)->gravityScale(), -0.01f);
    float tamanho = b->transform().localScale().x;
    run.frames(5);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, tamanho) << "a freed bubble stops growing while the wand moves";
    // Back over the press point: still no second bubble, but the freed one grows again.
    run.move(cabo, 5);
    run.frames(5);
    EXPECT_EQ(bolhas().size(), 2u);
    EXPECT_GT(b->transform().localScale().x, tamanho);
    run.release();
}

TEST_F(Bolhas, SoltarAntesDeSoprarSoltaABolhaDaCena) {
    eng::GameObject* primeira = d()->bolha.get();
    ASSERT_EQ(primeira->transform().parent(), &varinha->transform());
    run.press(cabo);
    run.move({cabo.x + 2, cabo.y}, 1);  // moved at once: nothing is blown
    run.release();
    EXPECT_EQ(bolhas().size(), 1u);
    EXPECT_EQ(primeira->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(corpo(primeira)->gravityScale(), -0.1f);
}

TEST_F(Bolhas, AsBolhasSobemSaemPorCimaEAVarinhaSopraDeNovo) {
    run.press(cabo);
    run.frames(30);
    run.release();
    eng::GameObject* b = d()->bolha.get();
    eng::Vec2 p0 = xy(b);
    run.frames(60);
    EXPECT_GT(xy(b).y, p0.y + 0.3f);
    EXPECT_NEAR(xy(b).x, p0.x, 0.01) << "straight up";
    int n = 0;
    while (d()->bolha && xy(d()->bolha.get()).y < 5.8f && n < 60 * 20) {
        run.frames();
        ++n;
    }
    ASSERT_LT(n, 60 * 20) << "it leaves the top of the screen";
    while (d()->bolha && n < 60 * 30) {
        run.frames();
        ++n;
    }
    EXPECT_EQ(bolhas().size(), 1u) << "removed high above the screen; the scene's bubble stays in the ring";
    run.press(cabo);
    run.frames(5);
    EXPECT_EQ(bolhas().size(), 2u);
    run.release();
}

TEST_F(Bolhas, UmToqueEstouraABolha) {
    run.press(cabo);
    run.frames(40);
    run.release();
    eng::GameObject* b = d()->bolha.get();
    run.frames(20);
    run.tap(xy(b));
    EXPECT_FALSE(spriteOf(b)->visible());
    EXPECT_FALSE(b->getComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_TRUE(soundOf(b)->isPlaying());
    EXPECT_TRUE(b->inScene()) << "a popped bubble stays, unseen, until it floats away";
}

// Bubbles that rise above 9.5 go, but the last one stays, even when two cross in one frame.
TEST_F(Bolhas, AUltimaBolhaNuncaSai) {
    run.press(cabo);
    run.frames(5);
    run.release();
    std::vector<eng::GameObject*> v = bolhas();
    ASSERT_EQ(v.size(), 2u);
    for (auto* b : v) {
        b->transform().setParent(nullptr);
        b->transform().setPosition({0, 10, 0});
    }
    run.frames(2);
    EXPECT_EQ(bolhas().size(), 1u);
    run.frames(30);
    EXPECT_EQ(bolhas().size(), 1u);
}

// The wand's latest bubble can float away while an older one is still in the scene; the wand
// then blows from a bubble that is left.
TEST_F(Bolhas, SemABolhaMaisNovaAVarinhaSopraDeOutra) {
    run.press(cabo);
    run.frames(5);
    run.release();
    eng::GameObject* nova = d()->bolha.get();
    nova->transform().setPosition({0, 10, 0});
    run.frames(2);
    ASSERT_EQ(d()->bolha.get(), nullptr);
    ASSERT_EQ(bolhas().size(), 1u);
    run.press(cabo);
    run.frames(3);
    EXPECT_EQ(bolhas().size(), 2u);
    ASSERT_NE(d()->bolha.get(), nullptr);
    EXPECT_EQ(d()->bolha->transform().parent(), &varinha->transform());
    EXPECT_TRUE(spriteOf(d()->bolha.get())->visible());
    run.release();
}

TEST_F(Bolhas, CopiaDeBolhaEstouradaNasceInteira) {
    eng::GameObject* primeira = d()->bolha.get();
    run.tap(xy(primeira));
    ASSERT_FALSE(spriteOf(primeira)->visible());
    run.press(cabo);
    run.frames(3);
    eng::GameObject* nova = d()->bolha.get();
    ASSERT_NE(nova, primeira);
    EXPECT_TRUE(spriteOf(nova)->visible());
    EXPECT_TRUE(nova->getComponent<eng::BoxCollider2D>()->enabled());
    run.release();
}

}  // namespace
