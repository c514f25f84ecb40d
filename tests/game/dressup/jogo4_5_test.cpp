// Baby and pacifier (scene "jogo4_5"): the baby cries after 10 s with nothing touching it, or
// when tapped, and calms while something touches it; the pacifier let go on the baby sticks to
// its face; the toys by the baby play only while it is not crying.
#include "game_test.h"

using namespace gametest;

namespace {

class Bebe : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_5"));
        run.frames(1);
        bebe = run.object("boneca");
        choro = soundOf(run.object("choro"));
        risada = soundOf(run.object("risada"));
        rosto = spriteOf(run.part("boneca", "cabeca/rosto"));
        cabeca = run.part("boneca", "cabeca");
    }
    bool chorando() { return imagePath(rosto) == "jogo4_5rosto2"; }
    // The pacifier carried onto the baby's tummy and let go there.
    void chupetaNoBebe() { run.drag(xy(run.object("chupeta")), xy(bebe) + eng::Vec2{0, 0.3f}, 15, 3); }
    eng::GameObject* bebe = nullptr;
    eng::GameObject* cabeca = nullptr;
    eng::AudioSource* choro = nullptr;
    eng::AudioSource* risada = nullptr;
    eng::SpriteRenderer* rosto = nullptr;
};

// Alone, it cries once more than 10 s have gone by, not at 10: the face, the sobbing head, the
// sound, which starts again when it ends.
TEST_F(Bebe, SozinhoChoraDepoisDeDezSegundos) {
    run.frames(595);  // 9.93 s
    EXPECT_FALSE(chorando());
    EXPECT_FALSE(choro->isPlaying());
    run.frames(10);
    EXPECT_TRUE(chorando());
    EXPECT_TRUE(choro->isPlaying());
    EXPECT_EQ(animState(cabeca), "anim");
    run.seconds(choro->clip()->length() + 0.2);
    EXPECT_TRUE(choro->isPlaying()) << "the cry goes on while nobody comes";
}

// The pacifier let go on the baby sits on its mouth, rides with its head and keeps it calm.
TEST_F(Bebe, AChupetaFicaNaBocaEAcalma) {
    eng::GameObject* chupeta = run.object("chupeta");
    run.frames(700);
    ASSERT_TRUE(chorando());
    chupetaNoBebe();
    run.frames(2);
    EXPECT_EQ(chupeta->transform().parent(), &rosto->transform());
    eng::Vec3 local = chupeta->transform().localPosition();
    EXPECT_NEAR(local.x, 0.916f, 1e-4);
    EXPECT_NEAR(local.y, -0.065f, 1e-4);
    EXPECT_FALSE(chorando());
    EXPECT_FALSE(choro->isPlaying());
    run.seconds(15);
    EXPECT_FALSE(chorando()) << "calm for as long as the pacifier stays";
}

// Pulled off the face and let go away from the baby, the pacifier goes home and no longer rides
// on the face; ten seconds later the baby cries again.
TEST_F(Bebe, SemAChupetaVoltaAChorar) {
    eng::GameObject* chupeta = run.object("chupeta");
    eng::Vec3 casa = chupeta->transform().position();
    chupetaNoBebe();
    run.frames(5);
    run.drag(xy(chupeta), {-3, 2}, 15, 3);
    EXPECT_EQ(chupeta->transform().parent(), nullptr);
    EXPECT_NEAR(chupeta->transform().position().x, casa.x, 1e-3);
    EXPECT_NEAR(chupeta->transform().position().y, casa.y, 1e-3);
    run.seconds(9.5);
    EXPECT_FALSE(chorando());
    run.seconds(1);
    EXPECT_TRUE(chorando());
}

// Tapped with the pacifier on, it starts to cry and is calmed again at the next physics step.
TEST_F(Bebe, UmToqueComChupetaChoraUmInstante) {
    chupetaNoBebe();
    run.frames(3);
    run.press(xy(bebe) + eng::Vec2{0, -0.8f});
    EXPECT_EQ(animState(cabeca), "anim");
    run.frames(2);
    EXPECT_FALSE(chorando());
    EXPECT_FALSE(choro->isPlaying());
    run.release();
}

// Tapped alone, it cries (tempo untouched) until something touches it.
TEST_F(Bebe, UmToqueFazChorar) {
    run.tap(xy(bebe) + eng::Vec2{0, -0.8f});
    EXPECT_TRUE(chorando());
    EXPECT_TRUE(choro->isPlaying());
    run.seconds(3);
    EXPECT_TRUE(chorando());
    eng::GameObject* urso = run.object("ursinho");
    run.press(xy(urso));
    run.move(xy(bebe), 15);
    EXPECT_FALSE(chorando()) << "the teddy held on the baby calms it";
    run.release();
}

// Another toy let go on the baby just goes home; the head's state is left alone.
TEST_F(Bebe, OutroBrinquedoSoltoNoBebeVoltaParaCasa) {
    eng::GameObject* mamadeira = run.object("mamadeira");
    eng::Vec3 casa = mamadeira->transform().position();
    run.tap(xy(bebe) + eng::Vec2{0, -0.8f});  // the head sobs
    run.press(xy(mamadeira));
    run.move(xy(bebe), 12);
    run.release();
    EXPECT_EQ(animState(cabeca), "anim");
    EXPECT_EQ(mamadeira->transform().parent(), nullptr);
    EXPECT_NEAR(mamadeira->transform().position().x, casa.x, 1e-3);
    EXPECT_NEAR(mamadeira->transform().position().y, casa.y, 1e-3);
}

TEST_F(Bebe, OsBrinquedosSoBrincamSemChoro) {
    eng::GameObject* chocalho = run.object("chocalho");
    run.tap(xy(bebe) + eng::Vec2{0, -0.8f});
    ASSERT_TRUE(choro->isPlaying());
    run.tapObject("rir");
    EXPECT_FALSE(risada->isPlaying());
    run.tapObject("chocalho");
    EXPECT_EQ(animState(chocalho), "normal");
    run.seconds(choro->clip()->length() + 0.1);
    ASSERT_FALSE(choro->isPlaying());
    run.tapObject("rir");
    EXPECT_TRUE(risada->isPlaying());
    run.tapObject("chocalho");
    EXPECT_EQ(animState(chocalho), "anim");
}

// A child's turn: the baby is left to cry, the child shakes the rattle (nothing while it cries),
// holds the bottle to it, then gives it the pacifier, and the clown makes it laugh.
TEST_F(Bebe, UmaCriancaCuidaDoBebe) {
    run.seconds(10.5);
    ASSERT_TRUE(chorando());
    run.tapObject("chocalho");
    EXPECT_EQ(animState(run.object("chocalho")), "normal");
    eng::GameObject* mamadeira = run.object("mamadeira");
    run.press(xy(mamadeira));
    run.move(xy(bebe) + eng::Vec2{0, 1}, 20);
    run.frames(30);
    EXPECT_FALSE(chorando());
    run.release();
    chupetaNoBebe();
    run.frames(2);
    EXPECT_FALSE(chorando());
    run.tapObject("rir");
    EXPECT_TRUE(risada->isPlaying());
    run.seconds(20);
    EXPECT_FALSE(chorando());
    EXPECT_EQ(run.scene(), "jogo4_5");
}

}  // namespace
