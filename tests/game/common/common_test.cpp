// What the games' draggables and buttons share (rooms/common): the drag gesture, the throw, the
// tap rule, the two sorting rules and the button corners kept free of toys; the tap rule and the
// sorting by height are also played in each game that has them.
#include <cmath>
#include <limits>

#include "game_test.h"
#include "rooms/common/arrasto.h"
#include "rooms/common/camada.h"
#include "rooms/common/cantos.h"
#include "rooms/common/toque.h"
#include "rooms/toys/controlejogo4.h"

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

// In every game whose buttons and toys bounce when tapped: a tap plays the sound and the press
// state; a tap during the bounce is ignored (no sound, the bounce goes on, nothing the press
// does happens); once the bounce is over, a tap counts again.
TEST(ToqueNosJogos, UmToqueDuranteOPuloNaoConta) {
    struct Botao {
        const char* cena;
        const char* nome;
        const char* somDe;   // the object whose player sounds the press
        const char* clip;    // the clip it sounds, "" for none to check here
        const char* estado;  // the press state
        std::string (*efeito)(AppRun&);  // what a counted press changes, null for nothing to look at
    };
    const Botao botoes[] = {
        {"jogo1_4", "botaodireita", "brinquedo4_1", "", "clique", [](AppRun&) { return gametest::num(controlejogo4::olho); }},
        {"jogo1_4", "bocadireita", "brinquedo4_1", "", "clique", [](AppRun&) { return gametest::num(controlejogo4::boca); }},
        {"jogo1_7", "caixa", "caixa", "fx/brinquedo7_1", "anim", nullptr},
        {"jogo1_7", "pato", "pato", "fx/brinquedo7_2", "anim", nullptr},
        {"jogo1_7", "tambor", "tambor", "fx/brinquedo7_3", "anim", nullptr},
        {"jogo1_7", "chocalho", "chocalho", "fx/brinquedo7_4", "anim", nullptr},
        {"jogo1_7", "xilofone", "xilofone", "fx/brinquedo7_5", "anim", nullptr},
        {"jogo1_8", "botao2", "voz", "fx/toque2", "clique", [](AppRun& r) { return gametest::animState(r.object("fone")); }},
        {"jogo1_10", "buzina", "buzina", "", "anim", nullptr},
    };
    for (const Botao& b : botoes) {
        SCOPED_TRACE(std::string(b.cena) + " " + b.nome);
        AppRun run;
        ASSERT_TRUE(run.load(b.cena));
        run.frames(2);
        eng::GameObject* g = run.object(b.nome);
        eng::AudioSource* som = gametest::soundOf(run.object(b.somDe));
        ASSERT_EQ(gametest::animState(g), "normal");
        run.tap(gametest::xy(g));
        EXPECT_EQ(gametest::animState(g), b.estado);
        EXPECT_TRUE(som->isPlaying());
        if (*b.clip) {
            EXPECT_EQ(gametest::clipPath(som), b.clip);
        }

        som->stop();
        run.frames(1);
        const std::string antes = b.efeito ? b.efeito(run) : "";
        const float t = gametest::animatorOf(g)->stateTime();
        run.tap(gametest::xy(g));
        EXPECT_FALSE(som->isPlaying()) << "a tap during the bounce makes no sound";
        EXPECT_EQ(gametest::animState(g), b.estado);
        EXPECT_GT(gametest::animatorOf(g)->stateTime(), t) << "the bounce goes on, not started again";
        if (b.efeito) {
            EXPECT_EQ(b.efeito(run), antes) << "nor does what the tap does happen";
        }

        for (int i = 0; i < 300 && gametest::animState(g) != "normal"; ++i) run.frames();
        ASSERT_EQ(gametest::animState(g), "normal");
        run.tap(gametest::xy(g));
        EXPECT_TRUE(som->isPlaying()) << "after the bounce a tap counts again";
        if (b.efeito) {
            EXPECT_NE(b.efeito(run), antes);
        }
    }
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

// In every game whose pieces are sorted by height: minus the world y, rounded with halves to the
// even integer, so lower pieces are drawn over the ones above them, as they stand and as a
// child drags them down.
TEST(CamadaNosJogos, OsDeBaixoFicamNaFrente) {
    const std::pair<const char*, const char*> pecas[] = {{"jogo4_2", "soldadinho2_4"}, {"jogo4_10", "cachorro"}};
    const std::pair<float, int> alturas[] = {{0.5f, 0}, {1.5f, -2}, {2.5f, -2}, {-0.4f, 0}, {-2.6f, 3}, {-3.4f, 3}};
    for (const auto& [cena, nome] : pecas) {
        SCOPED_TRACE(std::string(cena) + " " + nome);
        AppRun run;
        ASSERT_TRUE(run.load(cena));
        run.frames(2);
        eng::GameObject* g = run.object(nome);
        const eng::Vec2 casa = gametest::xy(g);
        for (auto [y, ordem] : alturas) {
            g->transform().setPosition({casa.x, y, 0});
            run.frames(1);
            EXPECT_EQ(gametest::spriteOf(g)->sortingOrder, ordem) << "y = " << y;
        }
        g->transform().setPosition({casa.x, casa.y, 0});
        run.frames(1);
        const eng::Vec2 para{casa.x > 0 ? casa.x - 1 : casa.x + 1, -2.3f};
        run.drag(casa, para, 12, 2);
        run.frames(1);
        EXPECT_NEAR(gametest::xy(g).y, -2.3f, 1e-3) << "dragged down";
        EXPECT_EQ(gametest::spriteOf(g)->sortingOrder, 2);
    }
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
