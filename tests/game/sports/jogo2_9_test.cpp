// Skateboard (scene "jogo2_9"): the rabbit skater is dragged sideways with a pushing sound; a
// swipe up jumps it to the side of the swipe, a swipe down makes it hop and spin; every landing
// sounds; it stays between -6.6 and 6.6. Toy obstacles are dragged about the park and change
// their look out at its sides.
#include "rooms/sports/jogo2_9.h"
#include "rooms/sports/jogo2_Script_Arrastar.h"
#include "game_test.h"
#include "rooms/common/cantos.h"

#include <cmath>
#include <string>

using namespace gametest;

namespace {

class Skate : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_9"));
        run.seconds(1);  // everything has settled on the ground
        skatista = run.object("skatista");
    }
    eng::Rigidbody2D* corpo(eng::GameObject* g) { return g->getComponent<eng::Rigidbody2D>(); }
    float giro() {
        float z = skatista->transform().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // A swipe from the skater by `d`, quick, then one frame with a physics step.
    void deslizar(eng::Vec2 d) {
        eng::Vec2 p = xy(skatista);
        run.press(p);
        run->input().pointerMove(screenOf(p + d));
        run.release();
        run.frames(2);
    }

    eng::GameObject* skatista = nullptr;
};

TEST_F(Skate, ArrastadoDeLadoSegueODedoComOSomDeRemar) {
    eng::Vec2 p = xy(skatista);
    run.press(p);
    run.move({p.x + 0.15f, p.y + 1}, 2);
    EXPECT_NEAR(xy(skatista).x, p.x, 0.05f) << "inside the 0.2 band it stays";
    EXPECT_EQ(clipPath(soundOf(skatista)), "fx/remando");
    EXPECT_TRUE(soundOf(skatista)->isPlaying());
    run.move({p.x + 3, p.y + 0.5f}, 10);
    EXPECT_NEAR(xy(skatista).x, p.x + 3, 0.05f);
    EXPECT_NEAR(xy(skatista).y, p.y, 0.2f) << "only sideways";
    run.release();
    EXPECT_FALSE(soundOf(skatista)->isPlaying()) << "a release between the bands only stops the sound";
}

TEST_F(Skate, DeslizarParaCimaPulaParaOLadoDoDedo) {
    deslizar({0, 2.5f});
    EXPECT_EQ(clipPath(soundOf(skatista)), "fx/skate1");
    EXPECT_GT(corpo(skatista)->velocity().y, 4);
    EXPECT_NEAR(corpo(skatista)->velocity().x, 0, 0.3f) << "straight up: no push to the side";
    run.seconds(1.5);
    deslizar({1, 2.5f});
    EXPECT_GT(corpo(skatista)->velocity().x, 2);
    EXPECT_GT(corpo(skatista)->velocity().y, 4);
}

TEST_F(Skate, DeslizarParaBaixoDaUmPuloComGiro) {
    deslizar({1, -1.5f});
    EXPECT_EQ(clipPath(soundOf(skatista)), "fx/skate2");
    EXPECT_LT(corpo(skatista)->angularVelocity(), -100) << "to the right: clockwise";
    EXPECT_GT(corpo(skatista)->velocity().y, 2);
    run.seconds(2);
    deslizar({-1, -1.5f});
    EXPECT_GT(corpo(skatista)->angularVelocity(), 100);
}

// Up needs more than 2, down more than 1.
TEST_F(Skate, OsLimitesDoDeslizeSaoDiferentes) {
    deslizar({0, 1.5f});
    EXPECT_NE(clipPath(soundOf(skatista)), "fx/skate1");
    EXPECT_LT(corpo(skatista)->velocity().y, 1);
    deslizar({0, -1.5f});
    EXPECT_EQ(clipPath(soundOf(skatista)), "fx/skate2");
}

TEST_F(Skate, NuncaPassaDasBordas) {
    for (float x : {7.5f, -7.5f}) {
        skatista->transform().setPosition({x, 1, 0});
        corpo(skatista)->setVelocity({3, 3});
        run.frames(1);
        EXPECT_FLOAT_EQ(xy(skatista).x, x > 0 ? 6.5f : -6.5f);
        EXPECT_FLOAT_EQ(corpo(skatista)->velocity().y, 0) << "stopped dead, also in the air";
    }
}

// Landing lying on its side, the skater is stood up; landing with a little tilt it keeps it.
TEST_F(Skate, CaindoDeLadoFicaDePe) {
    skatista->transform().setPosition({0, 2, 0});
    skatista->transform().setEulerAngles({0, 0, 90});
    corpo(skatista)->setAngularVelocity(0);
    run.seconds(1.2);
    EXPECT_EQ(clipPath(soundOf(skatista)), "fx/skate3");
    EXPECT_LT(std::fabs(giro()), 10) << giro();
    deslizar({0, 2.5f});
    EXPECT_GT(corpo(skatista)->velocity().y, 4) << "and it jumps up again";
}

class Obstaculos : public Skate {
protected:
    eng::GameObject* peca(const char* n) { return run.object(n); }
};

TEST_F(Obstaculos, ABandaEAbertaNasDuasPontas) {
    EXPECT_TRUE(jogo2_Script_Arrastar::naBanda(0));
    EXPECT_TRUE(jogo2_Script_Arrastar::naBanda(-10.29f));
    EXPECT_FALSE(jogo2_Script_Arrastar::naBanda(-10.3f));
    EXPECT_FALSE(jogo2_Script_Arrastar::naBanda(2.3f));
    EXPECT_TRUE(jogo2_Script_Arrastar::naBanda(2.29f));
}

// Dragged over the park a piece keeps its look; out at the side (past the band around the
// reference point) it shows its held-high look over everything.
TEST_F(Obstaculos, APecaArrastadaMudaDeCaraForaDaBanda) {
    struct Caso {
        const char* nome;
        const char* dentro;
        const char* fora;
    } casos[] = {{"peca1", "brinquedo2_2", "brinquedo2_2a"}, {"peca2", "brinquedo2_4", "brinquedo2_4a"},
                 {"peca3", "brinquedo2_5", "brinquedo2_5a"}, {"peca4", "brinquedo2_7", "brinquedo2_7a"},
                 {"peca6", "brinquedo2_11", "brinquedo2_10a"}};
    float borda = xy(run.object("centro")).x + jogo2_Script_Arrastar::kBandaMax;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eng::GameObject* g = peca(c.nome);
        run.press(xy(g));
        run.move({0.5f, 1.5f}, 8);
        run.frames(3);  // the body reaches the finger at its next physics step
        EXPECT_NEAR(xy(g).x, 0.5f, 0.1f) << "it follows the finger";
        EXPECT_NEAR(xy(g).y, 1.5f, 0.1f);
        EXPECT_EQ(imagePath(spriteOf(g)), c.dentro);
        EXPECT_EQ(spriteOf(g)->sortingOrder, 99);
        run.move({borda + 0.5f, 1.5f}, 8);
        EXPECT_EQ(imagePath(spriteOf(g)), c.fora);
        EXPECT_EQ(spriteOf(g)->sortingOrder, 200);
        run.release();
        EXPECT_EQ(spriteOf(g)->sortingOrder, 150);
        EXPECT_EQ(imagePath(spriteOf(g)), c.fora) << "the look stays as the last drag frame left it";
        run.seconds(1.5);
    }
}

// A quick drag let go keeps none of its speed: the piece drops where it was let go.
TEST_F(Obstaculos, UmArrastoRapidoNaoAtiraAPeca) {
    eng::GameObject* g = peca("peca2");
    run.press(xy(g));
    run.move({-3, 2}, 2);
    run.release();
    float solta = xy(g).x;
    run.frames(1);
    EXPECT_NEAR(corpo(g)->velocity().x, 0, 0.5f);
    run.seconds(2);
    EXPECT_NEAR(xy(g).x, solta, 0.6f) << "it fell straight down";
    EXPECT_GT(xy(g).y, -3) << "onto the ground";
}

// A piece let go under the back and home buttons is nudged out, so the next tap reaches it.
TEST_F(Obstaculos, PecaSoltaNoCantoDosBotoesSaiDele) {
    eng::GameObject* g = peca("peca1");
    run.press(xy(g));
    run.move({-7.6f, 4.2f}, 10);
    run.frames(3);
    run.release();
    cantos::Retangulo c{};
    ASSERT_TRUE(cantos::caixa(*g, c));
    EXPECT_FALSE(c.x0 < cantos::kVoltarECasa.x1 && c.y1 > cantos::kVoltarECasa.y0) << c.x0 << ", " << c.y1;
    EXPECT_EQ(run.scene(), "jogo2_9");
}

// The skater rolled into a piece: the piece knocks.
TEST_F(Obstaculos, OSkatistaBateNumaPecaQueFazBarulho) {
    eng::GameObject* g = peca("peca2");
    soundOf(g)->stop();
    eng::Vec2 p = xy(skatista);
    run.press(p);
    run.move({xy(g).x - 0.3f, p.y}, 12);
    run.release();
    run.frames(5);
    EXPECT_TRUE(soundOf(g)->isPlaying());
}

// Come to rest tilted past 45 degrees, the skater is stood up where it rests, not only when it
// lands: here it drops between two toys, lands on them with less tilt, slides on to more and
// stays wedged there in the air, with no new landing.
TEST(SkateEncalhado, ParadoInclinadoFicaDePeOndeEstiver) {
    struct Caso {
        float meioVao, inclinacao;
    } casos[] = {{1.0f, 38}, {1.0f, 42}, {0.9f, 30}, {0.9f, 38}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.meioVao) + " " + std::to_string(c.inclinacao));
        AppRun run;
        ASSERT_TRUE(run.load("jogo2_9"));
        run.frames(2);
        eng::GameObject* skatista = run.object("skatista");
        run.object("peca1")->transform().setPosition({-c.meioVao, -1.75f, 0});
        run.object("peca4")->transform().setPosition({c.meioVao, -1.75f, 0});
        skatista->transform().setPosition({0, 0.2f, 0});
        skatista->transform().setEulerAngles({0, 0, c.inclinacao});
        run.seconds(3);
        float giro = skatista->transform().eulerAngles().z;
        if (giro > 180) giro -= 360;
        EXPECT_LE(std::fabs(giro), jogo2_9::kTombado) << giro << " at y " << xy(skatista).y;
    }
}

// The park opens still: its toys and the skater start where they rest, so nothing settles
// (knocking and landing) before the first touch. That it is quiet too is the room's test.
TEST(SkateAoAbrir, NadaSeMexeSemToque) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo2_9"));
    run.seconds(1);
    for (const char* nome : {"skatista", "peca1", "peca2", "peca3", "peca4", "peca6"}) {
        const eng::Rigidbody2D* c = run.object(nome)->getComponent<eng::Rigidbody2D>();
        EXPECT_LT(std::fabs(c->velocity().x) + std::fabs(c->velocity().y), 0.05f) << nome << " still moves";
    }
}

// Knocked hard by another toy, a piece flies off toward a side; wherever it comes to rest it is
// on the screen, on every screen shape.
TEST(SkateNasTelas, UmaPecaAtiradaLongeFicaNaTela) {
    const eng::Vec2 batidas[] = {{6, 9}, {12, 12}};
    for (const Screen& tela : kScreens)
        for (const char* nome : {"peca1", "peca2", "peca3", "peca4", "peca6"})
            for (float lado : {-1.f, 1.f})
                for (eng::Vec2 v : batidas) {
                    SCOPED_TRACE(tela.name() + " " + nome + " " + std::to_string(lado * v.x) + ", " +
                                 std::to_string(v.y));
                    AppRun run;
                    ASSERT_TRUE(run.openOn(tela, "jogo2_9"));
                    eng::GameObject* g = run.object(nome);
                    g->getComponent<eng::Rigidbody2D>()->setVelocity({lado * v.x, v.y});
                    run.seconds(3);
                    cantos::Retangulo c{};
                    ASSERT_TRUE(cantos::caixa(*g, c));
                    const auto [t0, t1] = screenInWorld();
                    EXPECT_TRUE(c.x0 >= t0.x && c.x1 <= t1.x && c.y0 >= t0.y && c.y1 <= t1.y)
                        << "(" << c.x0 << ", " << c.y0 << ") .. (" << c.x1 << ", " << c.y1 << ")";
                }
}

}  // namespace
