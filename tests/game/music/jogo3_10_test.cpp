// The little band (scene "jogo3_10"): the tambourine, maracas and cowbell sound and shake when
// tapped or touched; the hand cymbals clash when a finger lands between them.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Banda : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_10"));
        run.frames(2);
    }
};

TEST_F(Banda, UmToqueDoMouseSoaUmaVez) {
    const char* casos[][2] = {{"pandeiro", "fx/banda_pandeiro"}, {"chocalho", "fx/banda_chocalho"}, {"sineta", "fx/banda_sineta"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        eng::GameObject* g = run.object(c[0]);
        ContaToques ouvido(run);
        run.press(xy(g));
        run.frames(4);
        run.release();
        EXPECT_EQ(ouvido.vezes(c[1]), 1);
        EXPECT_EQ(ouvido.total(), 1);
        EXPECT_EQ(animState(g), "anim");
        EXPECT_NEAR(animatorOf(g)->stateTime(), 6 * AppRun::kFrame, 1e-4) << "the shake began with the press";
        run.frames(60);
    }
}

// Taps further apart than a moment are each heard.
TEST_F(Banda, ToquesSeguidosSaoTodosOuvidos) {
    eng::GameObject* p = run.object("pandeiro");
    ContaToques ouvido(run);
    for (int i = 0; i < 3; ++i) {
        run.tap(xy(p));
        run.frames(10);
    }
    EXPECT_EQ(ouvido.vezes("fx/banda_pandeiro"), 3);
}

// The cymbals' pad has no press: without markers the pointer does not clash them.
TEST_F(Banda, OsPratosSoSoamComUmDedo) {
    eng::GameObject* toque = run.object("pratos_toque");
    eng::Animator* pratos = animatorOf(run.object("pratos"));
    run->input().mouseAsTouch = false;
    run.tap(xy(toque));
    run.frames(2);
    EXPECT_FALSE(soundOf(toque)->isPlaying());
    EXPECT_EQ(pratos->currentStateName(), "normal");
    run->input().mouseAsTouch = true;
    pousar(run, 0, toque);
    EXPECT_TRUE(soundOf(toque)->isPlaying());
    EXPECT_EQ(pratos->currentStateName(), "anim");
}

TEST_F(Banda, QuatroDedosTocamABandaToda) {
    const char* partes[] = {"pandeiro", "chocalho", "sineta", "pratos_toque"};
    for (int d = 0; d < 4; ++d) run.fingerDown(d, xy(run.object(partes[d])));
    run.frames(3);
    for (const char* p : partes) EXPECT_TRUE(soundOf(run.object(p))->isPlaying()) << p;
    EXPECT_EQ(animState(run.object("pratos")), "anim");
}

}  // namespace
