// The tap toys (scene "jogo1_7"): a tap plays a toy's sound and its animation, once the last one is
// over (each toy's sound and that rule are played in the tap rule's own test, with the other games').
#include "game_test.h"

using namespace gametest;

namespace {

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
