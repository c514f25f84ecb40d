// Joystick steering (scene "jogo2_7"): a finger held anywhere steers the kart toward it, at
// full speed from one unit away; the kart cannot leave its field; the camera follows it with
// the buttons, and the joystick shows while the finger is down.
#include "rooms/sports/jogo2_7clique.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Volante : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_7"));
        run.frames(2);
        kart = run.object("kart");
    }
    // Holds the finger at `offset` from the kart for `s` seconds (the camera follows the kart,
    // so a still finger keeps its offset); the distance the kart went.
    eng::Vec2 segurar(eng::Vec2 offset, double s) {
        eng::Vec2 a = xy(kart);
        run.press(a + offset);
        run.seconds(s);
        eng::Vec2 b = xy(kart);
        run.release();
        return b - a;
    }
    void colocar(eng::Vec3 p) { kart->transform().setPosition(p); }
    bool visivel(const char* nome) { return spriteOf(run.object(nome))->visible(); }

    eng::GameObject* kart = nullptr;
};

TEST_F(Volante, DedoLongeVaiAToda) {
    eng::Vec2 d = segurar({4, 3}, 1.0);
    EXPECT_NEAR(d.x, 5 * 0.8f, 0.4f) << "five units a second along (0.8, 0.6)";
    EXPECT_NEAR(d.y, 5 * 0.6f, 0.3f);
}

TEST_F(Volante, DedoPertoVaiDevagarESobreOKartNaoAnda) {
    eng::Vec2 d = segurar({0.5f, 0}, 1.0);
    EXPECT_NEAR(d.x, 2.5f, 0.3f) << "half a unit away: half speed";
    EXPECT_NEAR(d.y, 0, 0.05f);
    d = segurar({0, 0}, 1.0);
    EXPECT_NEAR(d.x, 0, 0.05f);
    EXPECT_NEAR(d.y, 0, 0.05f);
}

TEST_F(Volante, OJoystickApareceSoEnquantoODedoSegura) {
    run.frames(2);
    EXPECT_FALSE(visivel("anel"));
    EXPECT_FALSE(visivel("botao"));
    eng::Vec2 a = xy(kart);
    run.press(a + eng::Vec2{-3, 0});
    run.frames(10);
    EXPECT_TRUE(visivel("anel"));
    EXPECT_TRUE(visivel("botao"));
    EXPECT_NEAR(xy(run.object("anel")).x, xy(kart).x, 0.15f) << "the ring is at the kart";
    EXPECT_LT(xy(run.object("botao")).x, xy(run.object("anel")).x - 0.8f) << "the knob leans to the finger";
    run.release();
    run.frames(2);
    EXPECT_FALSE(visivel("anel"));
    EXPECT_FALSE(visivel("botao"));
}

// Put past a side of the field, the kart comes back 0.1 inside it, at z = 0.
TEST_F(Volante, ForaDoCampoVoltaParaDentro) {
    struct Caso {
        eng::Vec3 fora;
        eng::Vec2 dentro;
    } casos[] = {{{10, 14.5f, 2}, {10, 13.9f}}, {{10, -4, 2}, {10, -3}}, {{-70, 1, 2}, {-62.9f, 1}}, {{170, 1, 2}, {162.9f, 1}}};
    for (const Caso& c : casos) {
        colocar(c.fora);
        run.frames(1);
        EXPECT_FLOAT_EQ(xy(kart).x, c.dentro.x) << c.fora.x << ", " << c.fora.y;
        EXPECT_FLOAT_EQ(xy(kart).y, c.dentro.y) << c.fora.x << ", " << c.fora.y;
        EXPECT_EQ(kart->transform().position().z, 0);
    }
}

// Driven into the top edge the kart lands exactly on y = 14 and must still answer the finger.
TEST_F(Volante, NaBordaDeCimaOKartNaoFicaPreso) {
    colocar({0, 13.9f, 0});  // one step up lands on 14.0 exactly
    segurar({0, 3}, 2.0);
    EXPECT_LE(xy(kart).y, 14.0f);
    EXPECT_GT(xy(kart).y, 13.8f);
    eng::Vec2 d = segurar({0, -3}, 1.0);
    EXPECT_LT(d.y, -3.5f) << "it drives away from the edge";
    colocar({162.0f, 0, 0});
    segurar({3, 0}, 2.0);
    EXPECT_LE(xy(kart).x, 163.0f);
    d = segurar({-3, 0}, 1.0);
    EXPECT_LT(d.x, -3.5f);
}

// A child drives off across the field; the camera and the buttons come along, and the back
// button still leads to the room.
TEST_F(Volante, ACameraSegueOKartEOBotaoDeVoltarContinuaNoCanto) {
    eng::Vec2 inicio = xy(kart);
    segurar({5, 0}, 6.0);
    EXPECT_GT(xy(kart).x, inicio.x + 25);
    eng::Vec3 cam = run.object("Main Camera")->transform().position();
    EXPECT_NEAR(cam.x, xy(kart).x, 0.01f);
    EXPECT_NEAR(cam.y, xy(kart).y, 0.01f);
    eng::Vec2 voltar = xy(run.object("voltar"));
    EXPECT_NEAR(voltar.x - cam.x, -8.0f, 0.01f);
    run.tap(voltar);
    EXPECT_TRUE(run.runUntilScene("quarto2", 10));
}

}  // namespace

// A joystick whose parts are not wired (a slip in a scene or a template) reports the missing
// reference, and the game goes on: hiding the unwired knob used to crash the first physics step.
class VolanteSemPecas : public GameTest {};

TEST_F(VolanteSemPecas, ReportaOQueFaltaESegue) {
    run.addCamera();
    ASSERT_TRUE(run.add(R"({"objects": [{"name": "soldado", "components": [{"type": "jogo2_7clique"}]}]})").empty());
    testing::internal::CaptureStderr();
    run.frames(5);
    run.press({1, 1});
    run.frames(5);
    run.release();
    run.frames(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("jogo2_7clique on \"soldado\""), std::string::npos) << err;
    EXPECT_NE(err.find("reference to a missing or destroyed Transform"), std::string::npos) << err;
}
