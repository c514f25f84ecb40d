// The train (scene "jogo1_10"): the lever's five positions drive the train's speed, its sound
// and its own picture; the horn puffs smoke that goes away when the button's show is over.
#include <algorithm>

#include "game_test.h"

using namespace gametest;

namespace {

// Fixture that loads the train scene anew for each test, so every test begins with the lever at
// position 2. Tests move the lever with puxar and then use confere to check that picture, animator
// speed and sound clip agree on the same position. The pointers are borrowed from the loaded scene
// and stay null until SetUp has run.
class Trem : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_10"));
        run.frames(2);
        alavanca = run.find("alavanca");
        trem = animatorOf(run.object("trem"));
        somtrem = soundOf(run.object("somtrem"));
        ASSERT_NE(alavanca, nullptr);
    }
    // One press on the lever, dragged `dy` up (or down), then let go.
    void puxar(float dy) {
        // The lever's place is read again for each pull, so dy is relative to where it stands now.
        eng::Vec2 p = xy(alavanca);
        run.press(p);
        run.move({p.x, p.y + dy}, 6);
        run.release();
        run.frames();
    }
    void confere(int pos, float velocidade, const char* clip) {
        EXPECT_EQ(imagePath(spriteOf(alavanca)), "tremlavanca" + std::to_string(pos) + "-01");
        EXPECT_FLOAT_EQ(trem->speed, velocidade);
        EXPECT_EQ(clipPath(somtrem), clip);
        EXPECT_TRUE(somtrem->isPlaying());
    }

    eng::GameObject* alavanca = nullptr;
    eng::Animator* trem = nullptr;
    eng::AudioSource* somtrem = nullptr;
};

TEST_F(Trem, ComecaNaPosicaoDoisComOSomAndando) {
    confere(2, 1.0f, "fx/trem_andando2");
    EXPECT_TRUE(trem->enabled());
    EXPECT_TRUE(somtrem->loop());
}

// From 2, three pulls up give 3, 4 and 4 again, so the top end holds; three pulls down then give
// 3, 2 and 1.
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

// Position 0 stops the sound by volume alone: the source must keep playing, so that one pull up
// only has to bring the volume back to 1.
TEST_F(Trem, ParadoOTremNaoAndaEOSomSegueSemVolume) {
    puxar(-1);
    puxar(-1);
    puxar(-1);  // below 0 stays 0
    EXPECT_EQ(imagePath(spriteOf(alavanca)), "tremlavanca0-01");
    EXPECT_FALSE(trem->enabled());
    EXPECT_FLOAT_EQ(somtrem->volume(), 0.0f);
    EXPECT_TRUE(somtrem->isPlaying());
    eng::Vec3 roda = run.object("roda1")->transform().localEulerAngles();
    run.frames(30);
    EXPECT_EQ(run.object("roda1")->transform().localEulerAngles(), roda) << "the wheels stand still";
    puxar(1);
    EXPECT_TRUE(trem->enabled());
    EXPECT_FLOAT_EQ(somtrem->volume(), 1.0f);
    confere(1, 0.8f, "fx/trem_andando");
}

TEST_F(Trem, PuxaoCurtoNaoMudaNadaMasBaixaAAlavanca) {
    // 7 is a marker: finding 1 afterwards proves that even a pull too short to change position
    // rewrites the order.
    spriteOf(alavanca)->sortingOrder = 7;
    puxar(0.4f);
    confere(2, 1.0f, "fx/trem_andando2");
    EXPECT_EQ(spriteOf(alavanca)->sortingOrder, 1);
}

TEST_F(Trem, SubirEDescerNoMesmoPuxaoValeOUltimo) {
    eng::Vec2 p = xy(alavanca);
    run.press(p);
    run.move({p.x, p.y + 1}, 4);
    // Both moves are measured from the press point. Ending at 1 shows the upward part was dropped,
    // since counting both would give 3 and then 2.
    run.move({p.x, p.y - 1}, 6);
    run.release();
    run.frames();
    confere(1, 0.8f, "fx/trem_andando");
}

TEST_F(Trem, ABuzinaSoltaFumacaQueSomeQuandoAcaba) {
    eng::GameObject* buzina = run.object("buzina");
    eng::GameObject* fumaca = nullptr;
    for (auto& o : run->objects())
        if (o->name() == "fumaca") fumaca = o.get();
    ASSERT_NE(fumaca, nullptr);
    EXPECT_FALSE(fumaca->activeSelf());
    run.tap(xy(buzina));
    EXPECT_TRUE(fumaca->activeSelf());
    EXPECT_TRUE(soundOf(buzina)->isPlaying());
    EXPECT_EQ(animState(buzina), "anim");
    int n = 0;
    // The cap of 300 frames keeps smoke that never hides from hanging the test; the check after
    // the loop then fails instead.
    while (fumaca->activeSelf() && n < 300) {
        run.frames();
        ++n;
    }
    EXPECT_FALSE(fumaca->activeSelf());
    EXPECT_GT(n, 40) << "the puff is seen for a while";
    run.frames(10);
    EXPECT_EQ(animState(buzina), "normal");
    run.tap(xy(buzina));
    EXPECT_TRUE(fumaca->activeSelf()) << "and it comes again with the next honk";
}


// The rails scroll under the train in a loop; on every screen from 4:3 to 21:9 they must cover
// the whole width at every moment of the loop, or the backdrop's own rails show at the edges.
TEST(TremTrilhos, TheScrollingRailsCoverEveryScreenThroughTheLoop) {
    for (const Screen& tela : {Screen{1024, 768}, Screen{1280, 720},
                                         Screen{2520, 1080}, Screen{2560, 1080}}) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        run.setScreen(tela);
        ASSERT_TRUE(run.load("jogo1_10"));
        float esquerda = worldOf({0, 0}).x;
        float direita = worldOf({static_cast<float>(tela.w), 0}).x;
        // At 60 frames a second the loop takes 144 frames, so 160 also cover the wrap back to its
        // start.
        for (int q = 0; q < 160; ++q) {  // more than one 2.4 s loop
            run.frames();
            std::vector<std::pair<float, float>> trechos;
            for (auto& o : run->objects()) {
                auto* s = o->getComponent<eng::SpriteRenderer>();
                if (!o->inScene() || !o->activeInHierarchy() || imagePath(s) != "toy_trilhos") continue;
                eng::Bounds b = s->bounds();
                trechos.push_back({b.min().x, b.max().x});
            }
            ASSERT_FALSE(trechos.empty());
            // Sorted by left edge, the pieces can be joined in one sweep. Spans -9 to 0 and 0 to 9
            // reach 9, but if the second began at 0.5 the reach would stay at 0 and the right edge
            // check would fail. The 1e-3 slack forgives rounding at the seams.
            std::sort(trechos.begin(), trechos.end());
            float coberto = trechos.front().first;
            for (auto [a, b] : trechos)
                if (a <= coberto + 1e-3f) coberto = std::max(coberto, b);
            EXPECT_LE(trechos.front().first, esquerda) << "frame " << q;
            EXPECT_GE(coberto, direita) << "frame " << q;
            // Stops at the first bad frame, which would otherwise be reported again for many of
            // the frames after it.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
