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

const char* const kTambores[][2] = {{"bumbo", "fx/bateria_bumbo"}, {"caixa", "fx/bateria_caixa"}, {"tom1", "fx/bateria_tom1"},
                                    {"tom2", "fx/bateria_tom2"},   {"prato", "fx/bateria_prato"}};

// Where a finger plays the drum: the middle of its collider (the cymbal's is above its stand).
eng::Vec2 alvo(const eng::GameObject* g) {
    const eng::BoxCollider2D* b = g->getComponent<eng::BoxCollider2D>();
    eng::Vec2 o = b ? b->offset() : eng::Vec2{0, 0};
    eng::Vec3 s = g->transform().localScale();
    return xy(g) + eng::Vec2{o.x * s.x, o.y * s.y};
}

// A mouse tap is a press and, through the marker that follows the mouse, a landing finger:
// the drum is heard once and its bounce is not started over.
TEST_F(Bateria, UmToqueDoMouseSoaUmaVez) {
    for (const auto& t : kTambores) {
        SCOPED_TRACE(t[0]);
        eng::GameObject* g = run.object(t[0]);
        ContaToques ouvido(run);
        run.press(alvo(g));
        run.frames(4);
        run.release();
        EXPECT_EQ(ouvido.vezes(t[1]), 1);
        EXPECT_EQ(ouvido.total(), 1) << "only this drum";
        EXPECT_EQ(animState(g), "anim");
        EXPECT_NEAR(animatorOf(g)->stateTime(), 6 * AppRun::kFrame, 1e-4) << "the bounce began with the press";
        run.frames(60);
    }
}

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
    run.fingerDown(1, alvo(run.object("prato")));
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
