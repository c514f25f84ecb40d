// The tap toys (scene "jogo1_7"): a tap plays a toy's sound and its animation, once the last one is over.
#include "game_test.h"

using namespace gametest;

namespace {

// A tap starts sound and animation together, a tap while the animation runs does nothing, and one
// after the return to "normal" works again.
TEST(BrinquedosDeToque, CadaUmTocaEAnimaUmaVezPorToque) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo1_7"));
    run.frames(2);
    const char* brinquedos[][2] = {{"caixa", "fx/brinquedo7_1"}, {"pato", "fx/brinquedo7_2"}, {"tambor", "fx/brinquedo7_3"},
                                   {"chocalho", "fx/brinquedo7_4"}, {"xilofone", "fx/brinquedo7_5"}};
    for (const auto& b : brinquedos) {
        SCOPED_TRACE(b[0]);
        eng::GameObject* g = run.find(b[0]);
        ASSERT_NE(g, nullptr);
        eng::AudioSource* som = soundOf(g);
        EXPECT_EQ(clipPath(som), b[1]);
        ASSERT_EQ(animState(g), "normal");
        run.tap(xy(g));
        EXPECT_TRUE(som->isPlaying());
        EXPECT_EQ(animState(g), "anim");
        // A tap during its show is ignored: the sound is not started again.
        som->stop();
        // The sound was stopped by hand, so isPlaying can turn true here only if this tap restarts
        // it.
        run.tap(xy(g));
        EXPECT_FALSE(som->isPlaying());
        // Both waits share this count: the first gives up after 200 frames, the second at 400 in
        // total, so a stuck toy cannot hang the test.
        int n = 0;
        while (animState(g) != "normal" && n++ < 200) run.frames();
        ASSERT_EQ(animState(g), "normal");
        run.tap(xy(g));
        EXPECT_TRUE(som->isPlaying());
        while (animState(g) != "normal" && n++ < 400) run.frames();
    }
}

TEST(BrinquedosDeToque, OPalhacoSoApareceQuandoACaixaAbre) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo1_7"));
    run.frames(2);
    eng::GameObject* caixa = run.object("caixa");
    eng::Transform* palhaco = caixa->transform().find("palhaco");
    ASSERT_NE(palhaco, nullptr);
    EXPECT_FALSE(palhaco->gameObject().activeSelf());
    run.tap(xy(caixa));
    run.frames(15);
    EXPECT_TRUE(palhaco->gameObject().activeSelf());
    EXPECT_GT(palhaco->position().y, caixa->transform().position().y + 1.5f) << "out of the box";
    // With the 15 frames above, about 105 have passed since the tap, or 1.75 s at 60 per second.
    run.frames(90);
    EXPECT_EQ(animState(caixa), "normal");
    EXPECT_FALSE(palhaco->gameObject().activeSelf());
}

}  // namespace
