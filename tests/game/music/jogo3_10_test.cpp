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
