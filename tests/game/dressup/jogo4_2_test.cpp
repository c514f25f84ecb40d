// Toy soldiers (scene "jogo4_2"): dragged out of the box, a soldier's place is refilled with a
// fresh copy the first time it is put down; put down past 5.5 to either side it is thrown away.
#include "game_test.h"

#include <algorithm>
#include <cmath>
#include "rooms/dressup/jogo4_2drag.h"

using namespace gametest;

namespace {

// The wall meets the floor at this height in the backdrop: a soldier whose feet are below it
// stands on the floor.
constexpr float kPeDaParede = -2.25f;
float pes(const eng::GameObject* g) { return spriteOf(g)->bounds().min().y; }
bool noChao(const eng::GameObject* g) { return pes(g) < kPeDaParede; }

class Soldados : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_2"));
        run.frames(2);
    }
    // Drags the soldier to `to`, lets go, and lets the refill start.
    void levar(eng::GameObject* g, eng::Vec2 to) {
        run.drag(xy(g), to, 12, 2);
        run.frames(2);
    }
    int quantos(const std::string& nome) { return static_cast<int>(run.all(nome).size()); }
};

TEST_F(Soldados, PostoNoChaoOLugarSeEnche) {
    eng::GameObject* s = run.object("soldadinho1_3");
    eng::Vec2 lugar = xy(s);
    levar(s, {2, -1});
    EXPECT_NEAR(xy(s).x, 2, 1e-3);
    auto todos = run.all("soldadinho1_3");
    ASSERT_EQ(todos.size(), 2u);
    eng::GameObject* novo = todos[0] == s ? todos[1] : todos[0];
    EXPECT_NEAR(xy(novo).x, lugar.x, 1e-4);
    EXPECT_NEAR(xy(novo).y, lugar.y, 1e-4);
    EXPECT_EQ(imagePath(spriteOf(novo)), "soldado3") << "made from template soldadinho3";
    EXPECT_NEAR(novo->transform().lossyScale().x, s->transform().lossyScale().x, 1e-5) << "as big as the one taken out";
    // The fresh one refills its place in its turn.
    levar(novo, {-2, 0});
    EXPECT_EQ(quantos("soldadinho1_3"), 3);
}

TEST_F(Soldados, JogadoParaOLadoSome) {
    for (float x : {6.2f, -6.2f}) {
        eng::GameObject* s = run.object("soldadinho2_2");
        eng::Vec2 lugar = xy(s);
        levar(s, {x, -1});
        auto todos = run.all("soldadinho2_2");
        ASSERT_EQ(todos.size(), 1u) << "thrown away at x = " << x;
        EXPECT_NEAR(xy(todos[0]).x, lugar.x, 1e-4) << "its place is refilled";
    }
}

// A soldier already on the floor moved again adds nobody; thrown away, it is just gone.
TEST_F(Soldados, UmSoldadoNoChaoNaoSeCopiaDeNovo) {
    eng::GameObject* s = run.object("soldadinho1_1");
    levar(s, {-3, 0});
    ASSERT_EQ(quantos("soldadinho1_1"), 2);
    for (eng::Vec2 p : {eng::Vec2{0, 1}, eng::Vec2{3, -1}, eng::Vec2{-1, 2}}) levar(s, p);
    EXPECT_EQ(quantos("soldadinho1_1"), 2);
    levar(s, {7, 0});
    EXPECT_EQ(quantos("soldadinho1_1"), 1);
}

// The drum: a press makes a drummer on the floor line under the finger, which follows the
// finger; it is on the floor already, so putting it down later adds nobody.
TEST_F(Soldados, OTamborFazUmSoldadoQueSegueODedo) {
    eng::GameObject* tambor = run.object("tambor");
    int antes = quantos("soldadinho1_1");
    run.press(xy(tambor));
    auto agora = run.all("soldadinho1_1");
    ASSERT_EQ(static_cast<int>(agora.size()), antes + 1) << "named after its kind";
    eng::GameObject* novo = agora.back();
    EXPECT_NEAR(xy(novo).x, xy(tambor).x, 1e-3);
    EXPECT_TRUE(noChao(novo)) << "its feet at " << pes(novo);
    run.move({-2, -1}, 6);
    EXPECT_NEAR(xy(novo).x, -2, 1e-3);
    EXPECT_NEAR(xy(novo).y, -1, 1e-3);
    run.release();
    EXPECT_NEAR(xy(tambor).x, -7.2f, 1e-4) << "the drum stays";
    run.frames(1);
    EXPECT_EQ(imagePath(spriteOf(novo)), "soldado1");
    run.drag(xy(novo), {1, 0.5f}, 8, 2);
    run.frames(2);
    EXPECT_EQ(quantos("soldadinho1_1"), antes + 1);
    EXPECT_EQ(jogo4_2drag::nomeDoMolde(run->assets().objectTemplate("soldadinho6")), "soldadinho2_2");
}

// Quick taps on the drum, as a child drums on it, on every screen: each drummer stands on the
// floor in sight, beside the drum rather than behind it, no two on one spot; however long the
// child drums, the crowd stays small, the oldest drummer making way for the newest.
TEST(SoldadosDoTambor, CadaToqueUmSoldadoNoChaoAVista) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        ASSERT_TRUE(run.openOn(tela, "jogo4_2"));
        const eng::Bounds tambor = spriteOf(run.object("tambor"))->bounds();
        const auto [baixo, alto] = screenInWorld();
        const std::vector<eng::GameObject*> daCaixa = run.all("soldadinho1_1");
        std::vector<eng::GameObject*> feitos;  // the newest first seen after each tap
        eng::Ref<eng::GameObject> primeiro;     // empty once it is gone
        auto novos = [&] {
            std::vector<eng::GameObject*> v;
            for (eng::GameObject* g : run.all("soldadinho1_1"))
                if (std::find(daCaixa.begin(), daCaixa.end(), g) == daCaixa.end()) v.push_back(g);
            return v;
        };
        // A thousand taps on one screen; on the others, enough to see them spread.
        const int toques = &tela == &kScreens[0] ? 1000 : 20;
        for (int i = 0; i < toques; ++i) {
            run.tap(xy(run.object("tambor")) + eng::Vec2{0.3f * static_cast<float>(i % 3 - 1), 0});
            run.frames(1);
            auto agora = novos();
            ASSERT_FALSE(agora.empty()) << "tap " << i;
            if (feitos.empty() || agora.back() != feitos.back()) feitos.push_back(agora.back());
            if (i == 0) primeiro = agora.back();
            if (i >= 12) continue;
            ASSERT_EQ(static_cast<int>(feitos.size()), i + 1) << "every tap makes a drummer";
            eng::Bounds b = spriteOf(agora.back())->bounds();
            EXPECT_TRUE(noChao(agora.back())) << "tap " << i << ": its feet at " << pes(agora.back());
            EXPECT_TRUE(b.min().x >= baixo.x && b.max().x <= alto.x && b.min().y >= baixo.y && b.max().y <= alto.y)
                << "tap " << i << ": wholly on screen";
            bool atras = b.min().x < tambor.max().x && tambor.min().x < b.max().x && b.min().y < tambor.max().y &&
                         tambor.min().y < b.max().y;
            EXPECT_FALSE(atras) << "tap " << i << ": behind the drum";
            for (eng::GameObject* outro : agora) {
                if (outro == agora.back()) continue;
                EXPECT_GT(std::hypot(xy(outro).x - xy(agora.back()).x, xy(outro).y - xy(agora.back()).y), 0.5f)
                    << "tap " << i << ": on another drummer's spot";
            }
        }
        auto fim = novos();
        EXPECT_LE(fim.size(), 12u) << "a thousand taps, a small crowd";
        EXPECT_EQ(fim.back(), feitos.back()) << "the newest stays";
        EXPECT_FALSE(primeiro) << "the oldest went";
        EXPECT_EQ(run.scene(), "jogo4_2");
    }
}

// A child's turn: every soldier is marched out onto the floor in a line; each place is refilled
// once, and one soldier thrown off the side goes for good.
TEST_F(Soldados, UmaCriancaFazUmDesfile) {
    const char* nomes[] = {"soldadinho1_1", "soldadinho1_2", "soldadinho1_3", "soldadinho1_4",
                           "soldadinho2_1", "soldadinho2_2", "soldadinho2_3", "soldadinho2_4"};
    float x = -4.5f;
    for (const char* n : nomes) {
        levar(run.object(n), {x, 0.5f});
        x += 1.2f;
    }
    for (const char* n : nomes) EXPECT_EQ(quantos(n), 2) << n;
    eng::GameObject* ultimo = nullptr;
    for (eng::GameObject* g : run.all("soldadinho2_4"))
        if (xy(g).y > 0) ultimo = g;
    ASSERT_NE(ultimo, nullptr);
    levar(ultimo, {8, 0.5f});
    EXPECT_EQ(quantos("soldadinho2_4"), 1);
    // Two drummers from the drum join the parade.
    for (float x2 : {-3.f, 3.f}) run.drag(xy(run.object("tambor")), {x2, 2}, 12, 2);
    EXPECT_EQ(quantos("soldadinho1_1"), 4);
    EXPECT_EQ(run.scene(), "jogo4_2");
}

}  // namespace
