// The drum kit (scene "jogo3_2"): a drum sounds and bounces when a finger lands on it or the
// pointer taps it, once a tap.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Bateria : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_2"));
        run.frames(2);
    }
};

// Without markers (a drum of its own in a bare scene), the pointer's press alone plays it.
TEST(BateriaSemMarcadores, OPonteiroSozinhoTocaOTambor) {
    AppRun run;
    run.addCamera();
    run.add(R"({"objects": [{"name": "caixa", "components": [
        {"type": "SpriteRenderer", "sprite": "bateria_caixa"}, {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
        {"type": "AudioSource", "clip": "fx/bateria_caixa"}, {"type": "Animator", "controller": "music_pula"},
        {"type": "jogo3_2clique", "anim": "."}]}]})");
    run.frames(2);
    run.tap({0, 0});
    EXPECT_TRUE(soundOf(run.object("caixa"))->isPlaying());
    EXPECT_EQ(animState(run.object("caixa")), "anim");
}

TEST_F(Bateria, DoisDedosTocamDoisTamboresJuntosESeguidos) {
    ContaToques ouvido(run);
    run.fingerDown(0, xy(run.object("bumbo")));
    run.fingerDown(1, ondeTocar(run.object("prato")));
    run.frames(3);
    EXPECT_TRUE(soundOf(run.object("bumbo"))->isPlaying());
    EXPECT_TRUE(soundOf(run.object("prato"))->isPlaying());
    // A finger resting on a drum plays it once; lifted and landed again, it plays again.
    run.frames(30);
    EXPECT_EQ(ouvido.vezes("fx/bateria_bumbo"), 1);
    run.fingerUp(0);
    run.frames(10);
    pousar(run, 0, run.object("bumbo"));
    EXPECT_EQ(ouvido.vezes("fx/bateria_bumbo"), 2);
    EXPECT_EQ(ouvido.vezes("fx/bateria_prato"), 1);
}

}  // namespace
