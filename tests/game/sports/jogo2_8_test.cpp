// Fishing (scene "jogo2_8"): a tap anywhere casts the hook from the rod tip to the tapped point
// in one second and brings it back in one; a fish it touches hangs on it, vanishes at the rod
// tip and a second later swims back into the lake.
#include "rooms/sports/jogo2_8.h"
#include "rooms/sports/jogo2_8isca.h"
#include "rooms/sports/jogo2_8peixe.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Pesca : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_8"));
        run.frames(2);
        isca = run.object("isca");
    }
    bool emCasa() { return xy(isca).x == jogo2_8::kPonta.x && xy(isca).y == jogo2_8::kPonta.y; }
    int contar(const std::string& linha) {
        int n = 0;
        for (const auto& l : run->log().lines()) n += l == linha;
        return n;
    }
    eng::Vec3 pontaDaLinha() { return run.object("linha")->getComponent<eng::LineRenderer>()->points[1]; }
    // A fish held still at `p`, out of its swimming.
    eng::GameObject* pararPeixe(const char* nome, eng::Vec2 p) {
        eng::GameObject* f = run.object(nome);
        animatorOf(f)->setEnabled(false);
        f->transform().setPosition({p.x, p.y, 0});
        return f;
    }
    void longeOsPeixes() {
        float y = -6;
        for (const char* n : {"peixe1", "peixe2", "peixe3"}) pararPeixe(n, {-8.5f, y -= 1.5f});
    }

    eng::GameObject* isca = nullptr;
};

// Out in one second to the tapped point, back in one second to the rod tip, exactly, wherever
// the tap was: a move that missed its end point would leave the hook out for good.
TEST_F(Pesca, OAnzolVaiEVoltaEmUmSegundoCadaAteAPontaExata) {
    longeOsPeixes();
    const eng::Vec2 toques[] = {{-3.3f, -2.1f}, {0.7f, -1.3f}, {-6.1f, -4.4f}, {2.2f, 1.9f}, {-1.17f, -3.71f}};
    int lances = 0;
    for (eng::Vec2 alvo : toques) {
        SCOPED_TRACE(std::to_string(alvo.x) + ", " + std::to_string(alvo.y));
        run.tap(alvo);
        ++lances;
        EXPECT_TRUE(soundOf(run.object("linha"))->isPlaying());
        EXPECT_FALSE(emCasa());
        run.frames(57);
        EXPECT_EQ(contar("fim"), lances - 1) << "not there before its second is up";
        run.frames(2);
        EXPECT_EQ(contar("fim"), lances);
        // The way back has begun in the same frame: one frame's worth of it.
        EXPECT_NEAR(xy(isca).x, alvo.x, 0.25f);
        EXPECT_NEAR(xy(isca).y, alvo.y, 0.25f);
        run.frames(61);
        ASSERT_TRUE(emCasa()) << "home again, exactly";
        EXPECT_EQ(isca->transform().position().z, 1);
        EXPECT_EQ(pontaDaLinha().x, jogo2_8::kPonta.x);
        run.frames(3);
    }
}

TEST_F(Pesca, ToqueComOAnzolForaNaoLancaDeNovo) {
    longeOsPeixes();
    run.tap({-4, -3});
    run.frames(20);
    run.tap({3, -1});
    EXPECT_EQ(contar("down"), 2);
    run.frames(38);
    EXPECT_EQ(contar("fim"), 1);
    EXPECT_LT(xy(isca).x, -3) << "the first cast went on to its own point";
    run.seconds(1.1);
    EXPECT_TRUE(emCasa());
}

// The child taps a fish: it bites, comes up on the hook, vanishes at the rod tip and swims back
// into the lake, not caught again by the hook waiting there.
TEST_F(Pesca, UmPeixePescadoVoltaParaOLago) {
    eng::GameObject* peixe = pararPeixe("peixe2", {-2, -3});
    run.tap({-2, -3});
    bool mordeu = false;
    for (int i = 0; i < 70 && !mordeu; ++i) {
        run.frames();
        mordeu = peixe->transform().parent() == &isca->transform();
    }
    ASSERT_TRUE(mordeu);
    EXPECT_FALSE(isca->getComponent<eng::CircleCollider2D>()->enabled()) << "no second fish bites";
    EXPECT_EQ(isca->getComponent<jogo2_8isca>()->peixe.get(), peixe);
    while (!emCasa()) run.frames();
    run.frames(1);
    EXPECT_FLOAT_EQ(spriteOf(peixe)->color.a, 0);
    EXPECT_TRUE(isca->getComponent<eng::CircleCollider2D>()->enabled());
    run.seconds(1.05);
    EXPECT_EQ(peixe->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(spriteOf(peixe)->color.a, 1);
    EXPECT_TRUE(animatorOf(peixe)->enabled());
    EXPECT_EQ(animState(peixe), "entra") << animatorOf(peixe)->stateTime();
    EXPECT_TRUE(soundOf(isca)->isPlaying());
    EXPECT_EQ(isca->getComponent<jogo2_8isca>()->peixe.get(), nullptr);
    run.frames(10);
    EXPECT_EQ(peixe->transform().parent(), nullptr) << "not hooked again at the rod tip";
    EXPECT_LT(xy(peixe).y, -0.7f) << "in the water";
    run.seconds(2);
    EXPECT_EQ(animState(peixe), "nada") << "swimming again";
}

// A fish that touches a caught one hangs on it; back at the rod tip both are let go.
TEST_F(Pesca, DoisPeixesNoAnzolSaoSoltosOsDois) {
    eng::GameObject* a = pararPeixe("peixe1", {-2.5f, -3});
    eng::GameObject* b = pararPeixe("peixe3", {-1.5f, -3});
    run.tap({-2, -3});
    run.seconds(2.1);
    ASSERT_TRUE(emCasa());
    EXPECT_EQ(b->transform().parent(), &isca->transform()) << "the nearer one bites";
    EXPECT_EQ(a->transform().parent(), &b->transform()) << "the other hangs on it";
    run.seconds(1.1);
    for (eng::GameObject* f : {a, b}) {
        EXPECT_EQ(f->transform().parent(), nullptr) << f->name();
        EXPECT_FLOAT_EQ(spriteOf(f)->color.a, 1) << f->name();
        EXPECT_EQ(animState(f), "entra") << f->name();
    }
}

}  // namespace
