// What the games' draggables and buttons share (rooms/common): the drag gesture, the throw, the
// tap rule, the two sorting rules and the button corners kept free of toys.
#include <cmath>
#include <limits>

#include "game_test.h"
#include "rooms/common/arrasto.h"
#include "rooms/common/camada.h"
#include "rooms/common/cantos.h"
#include "rooms/common/toque.h"

using gametest::AppRun;
using gametest::GameTest;

namespace {

class Comum : public GameTest {
protected:
    void SetUp() override { run.addCamera(); }
    // The pointer goes (or stays) down at a world point; one frame passes.
    void ponteiro(eng::Vec2 p, bool primeiro = false) {
        if (primeiro) run->input().pointerDown(gametest::screenOf(p));
        else run->input().pointerMove(gametest::screenOf(p));
        run.frames();
    }
};

TEST_F(Comum, ThePointerInTheWorldIsTheEnginesOwnOnTheTable) {
    ponteiro({2.5f, -1.25f}, true);
    eng::Vec3 p = arrasto::ponteiro();
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, -1.25f, 1e-4f);
    EXPECT_EQ(p.z, 0.f);
    eng::Vec2 e = run->input().pointerWorld();
    EXPECT_EQ(p.x, e.x);
    EXPECT_EQ(p.y, e.y);
}

TEST_F(Comum, TheGestureKnowsItsPressPointThresholdsAndHold) {
    ponteiro({1, 1}, true);
    arrasto::Gesto g;
    g.apertar();
    struct Caso {
        eng::Vec2 para;
        bool deLado01, deLado02;
    };
    const Caso casos[] = {
        {{1.05f, 1}, false, false},  // a tremble
        {{1.15f, 1}, true, false},   // past 0.1 to the right
        {{0.85f, 1}, true, false},   // and to the left
        {{1.3f, 1}, true, true},
        {{1, 2}, false, false},      // straight up: far, but not sideways
        {{1.3f, 1.45f}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.para.x) + ", " + std::to_string(c.para.y));
        ponteiro(c.para);
        EXPECT_EQ(g.passouDoLado(0.1f), c.deLado01);
        EXPECT_EQ(g.passouDoLado(0.2f), c.deLado02);
    }
    // The hold: drag frames' time added up, strictly more than the delay.
    EXPECT_FALSE(g.segurou(0.f));
    g.arrastar();
    EXPECT_TRUE(g.segurou(0.f));
    EXPECT_FALSE(g.segurou(0.05f));
    for (int i = 0; i < 3; ++i) g.arrastar();
    EXPECT_TRUE(g.segurou(0.05f));
}

TEST_F(Comum, FollowingPutsTheObjectOnTheTableWholeOrSidewaysOnly) {
    run.add(R"({"objects": [{"name": "coisa", "position": [0, -2, 3]}]})");
    eng::Transform& t = run.object("coisa")->transform();
    arrasto::seguirDeLado(t, {4, 7, -10});
    EXPECT_EQ(t.position().x, 4.f);
    EXPECT_EQ(t.position().y, -2.f);
    EXPECT_EQ(t.position().z, 0.f);
    arrasto::seguir(t, {-1, 2, -10});
    EXPECT_EQ(t.position().x, -1.f);
    EXPECT_EQ(t.position().y, 2.f);
    EXPECT_EQ(t.position().z, 0.f);
}

TEST_F(Comum, APressCountsOnlyWhileTheButtonRestsInNormal) {
    auto erros = run.add(R"({"objects": [{"name": "botao", "components": [
        {"type": "Animator", "controller": "toy_botao_clique"},
        {"type": "AudioSource", "clip": "fx/brinquedo4_1"}]}]})");
    ASSERT_TRUE(erros.empty()) << erros.front();
    run.frames();
    eng::GameObject* b = run.object("botao");
    eng::Animator& a = *gametest::animatorOf(b);
    eng::AudioSource& s = *gametest::soundOf(b);
    ASSERT_TRUE(toque::emRepouso(a));
    EXPECT_TRUE(toque::aceitar(a, s, "clique"));
    EXPECT_EQ(a.currentStateName(), "clique");
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(toque::emRepouso(a));
    EXPECT_FALSE(toque::aceitar(a, s, "clique")) << "a press during the bounce";
    EXPECT_FALSE(s.isPlaying()) << "an ignored press makes no sound";
}

TEST_F(Comum, SortingByNestingAndByHeight) {
    run.add(R"({"objects": [{"name": "avo", "children": [{"name": "pai", "children": [{"name": "filho"}]}]}]})");
    EXPECT_EQ(camada::porAninhamento(run.object("avo")->transform()), 0) << "top level: no rule";
    EXPECT_EQ(camada::porAninhamento(run.object("pai")->transform()), 2);
    EXPECT_EQ(camada::porAninhamento(run.object("filho")->transform()), 3);

    eng::Transform& t = run.object("avo")->transform();
    const std::pair<float, int> alturas[] = {{0.f, 0},  {0.5f, 0},   {1.5f, -2}, {2.5f, -2}, {-0.5f, 0},
                                             {-1.5f, 2}, {0.49f, 0}, {3.7f, -4}, {-2.6f, 3}};
    for (auto [y, ordem] : alturas) {
        t.setPosition({0, y, 0});
        EXPECT_EQ(camada::porAltura(t), ordem) << "y = " << y;
    }
    t.setPosition({0, 1e30f, 0});
    EXPECT_EQ(camada::porAltura(t), -1000000) << "far away still fits an int";
}

// The corners on each screen: the banner's grows with the screen's height and sits at its top right.
TEST(Cantos, TheBannerCornerFollowsTheScreen) {
    struct Caso {
        gametest::Screen tela;
        float x0, y0;
    };
    // 16:9 and 21:9 see y -5 .. 5; a 4:3 tablet sees more sky, and its banner is wider in the world.
    const Caso casos[] = {{{1280, 720}, 0.9f, 3.75f}, {{1024, 768}, -1.78f, 5.0f}, {{2520, 1080}, 3.67f, 3.75f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.name());
        AppRun run;
        run.setScreen(c.tela);
        ASSERT_TRUE(run.load("jogo1_5"));
        run.frames(2);
        std::vector<cantos::Retangulo> v = cantos::proibidos();
        ASSERT_EQ(v.size(), 3u) << "back and home, next, banner";
        EXPECT_NEAR(v[2].x0, c.x0, 0.02f);
        EXPECT_NEAR(v[2].y0, c.y0, 0.02f);
    }
}

TEST_F(Comum, AToyIsNudgedOutOfACornerTheShortWayTowardTheMiddle) {
    auto erros = run.add(R"({"objects": [{"name": "toy", "components": [
        {"type": "SpriteRenderer", "sprite": "toy_passaro"}]}]})");
    ASSERT_TRUE(erros.empty()) << erros.front();
    eng::GameObject* g = run.object("toy");
    cantos::Retangulo c{};
    ASSERT_TRUE(cantos::caixa(*g, c));
    float hw = (c.x1 - c.x0) / 2, hh = (c.y1 - c.y0) / 2;
    struct Caso {
        eng::Vec2 em;
        eng::Vec2 vaiPara;  // where its middle ends, about
    };
    const Caso casos[] = {
        {{-8, 3.3f - hh + 0.1f}, {-8, 3.3f - hh}},       // just into the top-left corner from below: down
        {{-5.6f + hw - 0.1f, 4.5f}, {-5.6f + hw, 4.5f}},  // from the right: right
        {{7.1f - hw + 0.1f, -4.5f}, {7.1f - hw, -4.5f}},  // the next arrow's corner from the left: left
        {{8, -3.1f + hh - 0.1f}, {8, -3.1f + hh}},        // from above: up
        {{0, 0}, {0, 0}},                               // the middle stays
        {{-8, -4}, {-8, -4}},                           // the bottom left is free
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.em.x) + ", " + std::to_string(k.em.y));
        g->transform().setPosition({k.em.x, k.em.y, 0.5f});
        cantos::afastar(*g);
        eng::Vec3 p = g->transform().position();
        EXPECT_NEAR(p.x, k.vaiPara.x, 0.05f);
        EXPECT_NEAR(p.y, k.vaiPara.y, 0.05f);
        EXPECT_EQ(p.z, 0.5f) << "its depth stays";
    }
}

}  // namespace
