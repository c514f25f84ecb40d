// The toy phone (scene "jogo1_8"): the buttons ring it with their tones, a press on the ringing
// handset answers it with the caller's tune, a sideways drag lifts it, letting go hangs up.
#include "game_test.h"

using namespace gametest;

namespace {

// Googletest builds a new fixture for each test, so a handset left ringing or lifted in one test
// can't reach the next. A failed ASSERT in SetUp keeps the test body from running, so the tests
// use both pointers without checking them again.
class Telefone : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_8"));
        run.frames(2);
        fone = run.find("fone");
        voz = soundOf(run.object("voz"));
        ASSERT_NE(fone, nullptr);
        ASSERT_NE(voz, nullptr);
        // Taken before any press, while the handset is at rest: tests both press here and measure
        // from here whether it moved or came back.
        berco = xy(fone);
    }
    std::string estado() { return animState(fone); }
    void tocarBotao(int n) { run.tap(xy(run.object("botao" + std::to_string(n)))); }

    eng::GameObject* fone = nullptr;
    eng::AudioSource* voz = nullptr;
    eng::Vec2 berco;
};

TEST_F(Telefone, CadaBotaoTocaOSeuToqueEOFoneTreme) {
    for (int n = 1; n <= 6; ++n) {
        run.frames(40);  // the button's own bounce is over
        tocarBotao(n);
        EXPECT_EQ(clipPath(voz), "fx/toque" + std::to_string(n));
        EXPECT_TRUE(voz->isPlaying());
        EXPECT_EQ(estado(), "jogo8_telefonetoque");
        EXPECT_EQ(animState(run.object("botao" + std::to_string(n))), "clique");
    }
}

TEST_F(Telefone, OToqueAcabaEOFoneSossega) {
    tocarBotao(1);
    double duracao = voz->clip()->length();
    // The cast drops the part frame and the 3 extra frames cover it: a tone of 2.51 s is 150.6
    // frames, cut to 150, so 153 are run.
    run.frames(static_cast<int>(duracao * 60) + 3);
    EXPECT_FALSE(voz->isPlaying());
    EXPECT_EQ(estado(), "normal");
}

TEST_F(Telefone, AtenderOFoneQueTocaDaAMusicaDoBotao) {
    // The second pass uses the same handset, so it also needs the first hang-up to have put
    // everything back.
    for (int n : {3, 6}) {
        run.frames(40);
        tocarBotao(n);
        run.press(berco);
        run.frames(3);
        EXPECT_EQ(clipPath(voz), "fx/music" + std::to_string(n));
        EXPECT_TRUE(voz->isPlaying());
        EXPECT_FALSE(voz->loop());
        EXPECT_FLOAT_EQ(animatorOf(fone)->speed, 0.3f);
        EXPECT_EQ(imagePath(spriteOf(fone)), "brinquedo8_0") << "not lifted: the finger has not moved";
        run.release();
        EXPECT_FALSE(voz->isPlaying());
        EXPECT_EQ(estado(), "normal");
        EXPECT_FLOAT_EQ(animatorOf(fone)->speed, 1.0f);
        EXPECT_EQ(spriteOf(fone)->sortingOrder, 1);
    }
}

TEST_F(Telefone, FoneQuietoArrastadoDeLadoSobeEVolta) {
    run.press(berco);
    run.move({berco.x + 3, berco.y + 1}, 8);
    EXPECT_FALSE(voz->isPlaying());
    EXPECT_EQ(imagePath(spriteOf(fone)), "brinquedo8_1");
    EXPECT_NEAR(xy(fone).x, berco.x + 3, 1e-3);
    EXPECT_NEAR(xy(fone).y, berco.y + 1, 1e-3);
    EXPECT_EQ(spriteOf(fone)->sortingOrder, 5);
    run.release();
    EXPECT_NEAR(xy(fone).x, berco.x, 1e-4);
    EXPECT_NEAR(xy(fone).y, berco.y, 1e-4);
    EXPECT_EQ(imagePath(spriteOf(fone)), "brinquedo8_0");
}

TEST_F(Telefone, ArrasteSoParaCimaNaoLevaOFone) {
    run.press(berco);
    // Two units up but only 0.1 sideways: height alone must not lift it.
    run.move({berco.x + 0.1f, berco.y + 2}, 8);
    EXPECT_NEAR(xy(fone).x, berco.x, 1e-4);
    EXPECT_NEAR(xy(fone).y, berco.y, 1e-4);
    EXPECT_EQ(imagePath(spriteOf(fone)), "brinquedo8_0");
    run.release();
}

// The first drag frame is already far from the press: lifted before it was answered.
TEST_F(Telefone, FoneTiradoDeUmaVezDaOSinalDeLinha) {
    tocarBotao(4);
    run.press(berco);
    run.move({berco.x + 2, berco.y}, 1);
    EXPECT_EQ(clipPath(voz), "fx/toque0");
    EXPECT_TRUE(voz->loop());
    EXPECT_TRUE(voz->isPlaying());
    // The way from +2 to -2 crosses the press point, and coming back over it must not swap the
    // dial tone for the button's tune.
    run.move({berco.x - 2, berco.y}, 6);
    EXPECT_EQ(clipPath(voz), "fx/toque0");
    run.frames(120);
    EXPECT_TRUE(voz->isPlaying()) << "the dial tone loops until the handset is hung up";
    run.release();
    EXPECT_FALSE(voz->isPlaying());
    // Tones and tunes share this source, so a loop flag left on would keep the next tone from
    // ending by itself.
    EXPECT_FALSE(voz->loop());
}

}  // namespace
