// Vehicles with sirens (scene "jogo4_3"): pushed sideways along their road past 0.1 from the
// press, facing the way they go, with the siren sounding and the lights flashing while held.
#include "game_test.h"

using namespace gametest;

namespace {

class Sirenes : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_3"));
        run.frames(2);
    }
};

TEST_F(Sirenes, CadaVeiculoTemASuaSirene) {
    const char* tabela[][2] = {{"carro1", "fx/policia"}, {"carro2", "fx/bombeiro"}, {"carro3", "fx/ambulancia"}};
    for (const auto& t : tabela) {
        eng::GameObject* v = run.object(t[0]);
        eng::AudioSource* som = soundOf(v);
        som->setClip(run->assets().clip("fx/clique"));  // whatever it had, the press sets its own
        run.press(xy(v));
        EXPECT_EQ(clipPath(som), t[1]) << t[0];
        EXPECT_FALSE(som->isPlaying()) << "not before the first drag frame";
        run.frames(1);
        EXPECT_TRUE(som->isPlaying()) << t[0];
        run.release();
        EXPECT_FALSE(som->isPlaying()) << t[0];
    }
}

// Held still, the siren sounds but the vehicle stays and the lights never come on; let go, "off".
TEST_F(Sirenes, SemMexerSoaMasNaoAnda) {
    eng::GameObject* v = run.object("carro2");
    eng::Vec2 de = xy(v);
    run.press(de);
    run.frames(20);
    EXPECT_TRUE(soundOf(v)->isPlaying());
    EXPECT_EQ(animState(v), "off");
    EXPECT_NEAR(xy(v).x, de.x, 1e-5);
    run.release();
    EXPECT_EQ(animState(v), "off");
    EXPECT_FALSE(run.part("carro2", "luz")->getComponent<eng::SpriteRenderer>()->visible());
}

// The lights flash only while the vehicle is pushed, past 0.1 from the press (how it is pushed,
// the same in both vehicle games, is in the push's own test); let go, they are off.
TEST_F(Sirenes, AsLuzesSoPiscamEmpurrado) {
    eng::GameObject* v = run.object("carro1");
    eng::Vec2 de = xy(v);
    run.press(de);
    run.move(de + eng::Vec2{0.08f, 1.5f}, 2);
    EXPECT_EQ(animState(v), "off") << "not pushed yet";
    run.move(de + eng::Vec2{2, 1.5f}, 4);
    EXPECT_EQ(animState(v), "on");
    run.release();
    EXPECT_EQ(animState(v), "off");
}

// The siren is not a loop: it starts again whenever it ends while the finger is still down.
TEST_F(Sirenes, ASireneRecomecaEnquantoSeguram) {
    eng::GameObject* v = run.object("carro3");
    eng::AudioSource* som = soundOf(v);
    run.press(xy(v));
    run.frames(1);
    float dura = static_cast<float>(som->clip()->length());
    run.seconds(dura + 0.1f);
    EXPECT_TRUE(som->isPlaying());
    run.release();
}

// A child's turn: the fire engine races to the right, the police car follows it, and the
// ambulance goes the other way; each comes to rest with its siren off.
TEST_F(Sirenes, UmaCriancaBrincaDeResgate) {
    eng::GameObject* bombeiro = run.object("carro2");
    eng::GameObject* policia = run.object("carro1");
    eng::GameObject* ambulancia = run.object("carro3");
    run.drag(xy(bombeiro), xy(bombeiro) + eng::Vec2{4, 0.3f}, 30, 10);
    run.drag(xy(policia), xy(policia) + eng::Vec2{5, -0.2f}, 30, 10);
    run.drag(xy(ambulancia), xy(ambulancia) + eng::Vec2{-3, 0}, 30, 10);
    EXPECT_NEAR(xy(bombeiro).x, 4, 1e-3);
    EXPECT_NEAR(xy(policia).x, 0, 1e-3);
    EXPECT_NEAR(xy(ambulancia).x, 2, 1e-3);
    EXPECT_TRUE(spriteOf(ambulancia)->flipX);
    for (eng::GameObject* v : {bombeiro, policia, ambulancia}) {
        EXPECT_EQ(animState(v), "off") << v->name();
        EXPECT_FALSE(soundOf(v)->isPlaying()) << v->name();
        EXPECT_NEAR(xy(v).y, -2.25f, 1e-4) << v->name();
    }
}

}  // namespace
