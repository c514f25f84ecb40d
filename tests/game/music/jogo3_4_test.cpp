// The triangles (scene "jogo3_4"): a finger landing on a triangle rings it and swings it.
#include "game_test.h"
#include "musica_teste.h"

using namespace gametest;

namespace {

class Triangulos : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_4"));
        run.frames(2);
        maquina = animatorOf(run.object("triangulos"));
    }
    eng::Animator* maquina = nullptr;
};

// Each striking place lies over the triangle it swings, and rings that triangle's note.
TEST_F(Triangulos, CadaLugarTocaOSeuTriangulo) {
    const char* casos[][3] = {{"clique3", "triangulo1", "fx/triangulo1"},
                              {"clique", "triangulo2", "fx/triangulo2"},
                              {"clique2", "triangulo3", "fx/triangulo3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        eng::GameObject* lugar = run.object(c[0]);
        std::string t = std::string("t") + c[1][9];
        eng::Transform* tri = run.object("triangulos")->transform().find(t);
        ASSERT_NE(tri, nullptr);
        eng::Transform* corpo = tri->find("corpo");
        ASSERT_NE(corpo, nullptr);
        EXPECT_NEAR(corpo->position().x, xy(lugar).x, 0.3f) << "the place is over its triangle";
        ContaToques ouvido(run);
        pousar(run, 0, lugar);
        EXPECT_EQ(ouvido.vezes(c[2]), 1);
        EXPECT_EQ(ouvido.total(), 1);
        EXPECT_EQ(maquina->currentStateName(), c[1]);
        run.frames(5);
        EXPECT_NE(tri->localEulerAngles().z, 0.f) << "it swings";
        run.fingerUp(0);
        run.frames(90);
        EXPECT_EQ(maquina->currentStateName(), "normal");
    }
}

// Only the last touched triangle's trigger is left set, so a trigger that was not taken yet
// cannot swing the wrong triangle afterwards.
TEST_F(Triangulos, SoOUltimoGatilhoFicaArmado) {
    maquina->setEnabled(false);  // held still: the triggers wait untaken
    pousar(run, 0, run.object("clique"));
    EXPECT_TRUE(maquina->trigger("triangulo2"));
    pousar(run, 1, run.object("clique2"));
    EXPECT_TRUE(maquina->trigger("triangulo3"));
    EXPECT_FALSE(maquina->trigger("triangulo2"));
    EXPECT_FALSE(maquina->trigger("triangulo1"));
    EXPECT_TRUE(soundOf(run.object("clique"))->isPlaying());
    EXPECT_TRUE(soundOf(run.object("clique2"))->isPlaying()) << "each triangle has its own voice";
}

}  // namespace
