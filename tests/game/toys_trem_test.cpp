// The train (scene "jogo1_10"): the lever's five positions drive the train's speed, its sound
// and its own picture; the horn puffs smoke that goes away when the button's show is over.
#include "toys_harness.h"

using toytest::anim;
using toytest::clipe;
using toytest::imagem;
using toytest::Mesa;
using toytest::sr;

namespace {

class Trem : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.cena("jogo1_10"));
        m.quadros(2);
        alavanca = m.achar("alavanca");
        trem = anim(m.achar("trem"));
        somtrem = toytest::som(m.achar("somtrem"));
        ASSERT_NE(alavanca, nullptr);
    }
    // One press on the lever, dragged `dy` up (or down), then let go.
    void puxar(float dy) {
        eng::Vec2 p = Mesa::xy(alavanca);
        m.apertar(p);
        m.mover({p.x, p.y + dy}, 6);
        m.soltar();
        m.quadros();
    }
    // Picture, speed and clip must change together, so they are checked as one. Position 0 is
    // checked by hand in ParadoOTremNaoAndaEOSomSegueSemVolume, where the animator is off and the
    // volume is 0.
    void confere(int pos, float velocidade, const char* clip) {
        EXPECT_EQ(imagem(sr(alavanca)), "tremlavanca" + std::to_string(pos) + "-01");
        EXPECT_FLOAT_EQ(trem->speed, velocidade);
        EXPECT_EQ(clipe(somtrem), clip);
        EXPECT_TRUE(somtrem->isPlaying());
    }

    Mesa m;
    eng::GameObject* alavanca = nullptr;
    eng::Animator* trem = nullptr;
    eng::AudioSource* somtrem = nullptr;
};

TEST_F(Trem, ComecaNaPosicaoDoisComOSomAndando) {
    confere(2, 1.0f, "fx/trem_andando2");
    EXPECT_TRUE(trem->enabled());
    EXPECT_TRUE(somtrem->loop());
}

// The steps build on each other from the starting position 2: 3, 4, 4 again at the top, then 3, 2,
// 1. Reordering the rows changes what each must expect.
TEST_F(Trem, CadaPuxaoMudaUmaPosicaoEParaNasPontas) {
    struct Passo {
        float dy;
        int pos;
        float velocidade;
        const char* clip;
    } passos[] = {
        {1.0f, 3, 1.4f, "fx/trem_andando3"}, {1.0f, 4, 1.8f, "fx/trem_andando4"}, {1.0f, 4, 1.8f, "fx/trem_andando4"},
        {-1.0f, 3, 1.4f, "fx/trem_andando3"}, {-1.0f, 2, 1.0f, "fx/trem_andando2"}, {-1.0f, 1, 0.8f, "fx/trem_andando"},
    };
    for (const auto& p : passos) {
        puxar(p.dy);
        SCOPED_TRACE(p.pos);
        confere(p.pos, p.velocidade, p.clip);
    }
}

TEST_F(Trem, ParadoOTremNaoAndaEOSomSegueSemVolume) {
    puxar(-1);
    puxar(-1);
    puxar(-1);  // below 0 stays 0
    EXPECT_EQ(imagem(sr(alavanca)), "tremlavanca0-01");
    EXPECT_FALSE(trem->enabled());
    EXPECT_FLOAT_EQ(somtrem->volume(), 0.0f);
    EXPECT_TRUE(somtrem->isPlaying());
    // The angles are read after the train has stopped and compared exactly half a second later, so
    // even a slight turn would fail.
    eng::Vec3 roda = m.achar("roda1")->transform().localEulerAngles();
    m.quadros(30);
    EXPECT_EQ(m.achar("roda1")->transform().localEulerAngles(), roda) << "the wheels stand still";
    // One pull up must give position 1. This also shows that the third pull down was not
    // remembered: a lever kept at -1 would only be back at 0.
    puxar(1);
    EXPECT_TRUE(trem->enabled());
    EXPECT_FLOAT_EQ(somtrem->volume(), 1.0f);
    confere(1, 0.8f, "fx/trem_andando");
}

TEST_F(Trem, PuxaoCurtoNaoMudaNadaMasBaixaAAlavanca) {
    // An order that the lever does not have by itself: if it stayed at 1, the check at the end
    // would pass even when letting go did not write it.
    sr(alavanca)->sortingOrder = 7;
    puxar(0.4f);
    confere(2, 1.0f, "fx/trem_andando2");
    EXPECT_EQ(sr(alavanca)->sortingOrder, 1);
}

// One press is worth one position, and the finger's last direction picks it. From 2 the result is
// 1; counting both ways would give 3 and then 2 again.
TEST_F(Trem, SubirEDescerNoMesmoPuxaoValeOUltimo) {
    eng::Vec2 p = Mesa::xy(alavanca);
    m.apertar(p);
    m.mover({p.x, p.y + 1}, 4);
    m.mover({p.x, p.y - 1}, 6);
    m.soltar();
    m.quadros();
    confere(1, 0.8f, "fx/trem_andando");
}

TEST_F(Trem, ABuzinaSoltaFumacaQueSomeQuandoAcaba) {
    eng::GameObject* buzina = m.achar("buzina");
    eng::GameObject* fumaca = nullptr;
    // The smoke is inactive until the horn is pressed, so it is picked out of the engine's whole
    // object list by name.
    for (auto& o : m.e().objects())
        if (o->name() == "fumaca") fumaca = o.get();
    ASSERT_NE(fumaca, nullptr);
    EXPECT_FALSE(fumaca->activeSelf());
    m.tocar(Mesa::xy(buzina));
    EXPECT_TRUE(fumaca->activeSelf());
    EXPECT_TRUE(toytest::som(buzina)->isPlaying());
    EXPECT_EQ(anim(buzina)->currentStateName(), "anim");
    // A second press during the show does nothing.
    toytest::som(buzina)->stop();
    m.tocar(Mesa::xy(buzina));
    EXPECT_FALSE(toytest::som(buzina)->isPlaying());
    int n = 0;
    // The limit of 300 frames (5 s) keeps the test from hanging if the smoke stays. The count
    // starts after both taps, four frames into the show, so the bound of 40 below asks for a
    // little more than 0.67 s of smoke.
    while (fumaca->activeSelf() && n < 300) {
        m.quadros();
        ++n;
    }
    EXPECT_FALSE(fumaca->activeSelf());
    EXPECT_GT(n, 40) << "the puff is seen for a while";
    // A press is ignored during the button's show, so the button gets these frames to return to
    // "normal" before the next honk.
    m.quadros(10);
    EXPECT_EQ(anim(buzina)->currentStateName(), "normal");
    m.tocar(Mesa::xy(buzina));
    EXPECT_TRUE(fumaca->activeSelf()) << "and it comes again with the next honk";
}

}  // namespace
