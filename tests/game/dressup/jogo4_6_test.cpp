// Table setting (scene "jogo4_6"): plates and cups snap onto the places ("lugar") they are let go
// over, cutlery onto plates ("prato"); let go anywhere else, a piece goes back where it started.
#include "game_test.h"
#include "cantos_test.h"

using namespace gametest;

namespace {

class Mesa : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_6"));
        run.frames(2);
        for (eng::GameObject* l : run.all("lugar")) lugares.push_back(xy(l));
        ASSERT_EQ(lugares.size(), 4u);  // two place mats, then two coasters
    }
    // Drags the piece to `to` as a child does and lets go there.
    void levar(eng::GameObject* g, eng::Vec2 to) { run.drag(xy(g), to, 15, 4); }
    std::vector<eng::Vec2> lugares;
};

void perto(eng::Vec2 a, eng::Vec2 b, const char* o_que) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << o_que;
    EXPECT_NEAR(a.y, b.y, 1e-3) << o_que;
}

TEST_F(Mesa, OPratoEncaixaNoLugarOuVoltaParaCasa) {
    eng::GameObject* prato = run.all("prato")[0];
    eng::Vec2 casa = xy(prato);
    levar(prato, lugares[0] + eng::Vec2{0.3f, 0.2f});
    perto(xy(prato), lugares[0], "on the mat, centred");
    EXPECT_EQ(spriteOf(prato)->sortingOrder, 1);
    levar(prato, {0, 1.5f});
    perto(xy(prato), casa, "let go on the wall, home");
}

// Over a mat and then a coaster, it takes the last one entered; leaving the mat while still over
// the coaster keeps the coaster.
TEST_F(Mesa, ODoisLugaresValeOUltimo) {
    eng::GameObject* prato = run.all("prato")[1];
    run.press(xy(prato));
    run.move(lugares[0], 10);
    run.move({-1.5f, -2.2f}, 8);
    run.frames(2);
    run.release();
    perto(xy(prato), lugares[2], "over both, the last entered");
    run.press(xy(prato));
    run.move(lugares[0], 10);
    run.move({-1.5f, -2.2f}, 8);
    run.move({-0.95f, -2.0f}, 4);
    run.frames(2);
    run.release();
    perto(xy(prato), lugares[2], "still over the coaster after leaving the mat");
}

// Only places count: a plate let go on a cup or on the other plate (both at home) goes home.
TEST_F(Mesa, UmaPecaNaoEncaixaEmOutraPeca) {
    eng::GameObject* prato = run.all("prato")[0];
    eng::GameObject* outro = run.all("prato")[1];
    eng::GameObject* copo = run.all("copo")[0];
    eng::Vec2 casa = xy(prato);
    levar(prato, xy(copo));
    perto(xy(prato), casa, "not onto a cup");
    levar(prato, xy(outro));
    perto(xy(prato), casa, "not onto the other plate");
    levar(copo, xy(outro));
    EXPECT_GT(std::abs(xy(copo).x - xy(outro).x), 0.5f) << "nor a cup onto a plate";
}

TEST_F(Mesa, OTalherSoEncaixaNoPrato) {
    eng::GameObject* garfo = run.all("garfo")[0];
    eng::GameObject* prato = run.all("prato")[0];
    eng::Vec2 casa = xy(garfo);
    EXPECT_EQ(garfo->layer(), 0);
    levar(garfo, lugares[1]);
    perto(xy(garfo), casa, "a place mat is not a plate");
    EXPECT_EQ(garfo->layer(), 1) << "dragged once, it stays on layer 1";
    levar(garfo, xy(prato) + eng::Vec2{0.25f, 0.1f});
    perto(xy(garfo), xy(prato), "on the plate, centred");
    EXPECT_EQ(garfo->layer(), 1);
}

// A piece already laid stays there when tapped or nudged on its place.
TEST_F(Mesa, UmToqueNaPecaPostaNaoADesfaz) {
    eng::GameObject* copo = run.all("copo")[0];
    levar(copo, lugares[3]);
    perto(xy(copo), lugares[3], "on the coaster");
    run.frames(10);
    run.tap(xy(copo));
    perto(xy(copo), lugares[3], "tapped, it stays");
    run.drag(xy(copo), lugares[3] + eng::Vec2{0.2f, 0.1f}, 6, 2);
    perto(xy(copo), lugares[3], "nudged on its place, it stays");
}

// On every screen, each piece waiting to be laid and each place it goes to lies wholly on the
// screen, clear of the shell's buttons and the banner, and a tap on its middle picks it.
TEST(MesaNaTela, CadaPecaInteiraNaTela) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        ASSERT_TRUE(run.openOn(tela, "jogo4_6"));
        const auto [baixo, alto] = screenInWorld();
        for (const char* nome : {"prato", "copo", "garfo", "colher", "lugar"})
            for (eng::GameObject* g : run.all(nome)) {
                SCOPED_TRACE(std::string(nome) + " at " + std::to_string(xy(g).x));
                eng::Bounds b = spriteOf(g)->bounds();
                EXPECT_GE(b.min().x, baixo.x);
                EXPECT_LE(b.max().x, alto.x);
                EXPECT_GE(b.min().y, baixo.y);
                EXPECT_LE(b.max().y, alto.y);
                std::string onde;
                EXPECT_FALSE(numCanto(*g, onde)) << onde;
                if (std::string(nome) == "lugar") continue;
                run.press(xy(g));
                EXPECT_EQ(run->input().pressedObject(), g);
                run.release();
                run.frames(2);
            }
    }
}

// A child's turn: both places laid with a plate, a cup and a fork and a spoon on each plate.
TEST_F(Mesa, UmaCriancaPoeAMesa) {
    auto pratos = run.all("prato"), copos = run.all("copo"), garfos = run.all("garfo"), colheres = run.all("colher");
    for (int i = 0; i < 2; ++i) {
        levar(pratos[i], lugares[i] + eng::Vec2{-0.2f, 0.1f});
        levar(copos[i], lugares[2 + i] + eng::Vec2{0.1f, 0});
        levar(garfos[i], xy(pratos[i]) + eng::Vec2{-0.3f, 0});
        levar(colheres[i], xy(pratos[i]) + eng::Vec2{0.3f, 0});
    }
    for (int i = 0; i < 2; ++i) {
        perto(xy(pratos[i]), lugares[i], "plate");
        perto(xy(copos[i]), lugares[2 + i], "cup");
        perto(xy(garfos[i]), lugares[i], "fork on its plate");
        perto(xy(colheres[i]), lugares[i], "spoon on its plate");
    }
    // The cutlery lies on its plate and is the piece a tap there picks.
    run.press(lugares[0]);
    EXPECT_EQ(run->input().pressedObject(), colheres[0]);
    run.release();
}

}  // namespace
