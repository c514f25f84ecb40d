// The seven keys in three voices (scene "jogo3_8"): fingers play the keys, buttons choose the
// voice, the display shows it.
#include "game_test.h"
#include "rooms/music/jogo3_8tipo.h"

using namespace gametest;

namespace {

class SeteTeclas : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_8"));
        run.frames(2);
        mostrador = animatorOf(run.object("mostrador"));
    }
    eng::GameObject* tecla(int n) { return run.object("tecla" + num(n)); }
    void pousar(int dedo, eng::GameObject* g) {
        run.fingerDown(dedo, xy(g));
        run.frames(3);
    }
    eng::Animator* mostrador = nullptr;
};

TEST_F(SeteTeclas, ComecaNaPrimeiraVoz) {
    EXPECT_EQ(jogo3_8tipo::tipo, 1);
    EXPECT_TRUE(mostrador->trigger("tipo1"));
    EXPECT_FALSE(mostrador->trigger("tipo2"));
    EXPECT_FALSE(mostrador->trigger("tipo3"));
    pousar(0, tecla(3));
    EXPECT_EQ(clipPath(soundOf(tecla(3))), "fx/gui3");
    EXPECT_TRUE(soundOf(tecla(3))->isPlaying());
    EXPECT_EQ(animState(tecla(3)), "anim");
}

TEST_F(SeteTeclas, AVozEscolhidaOuveSeNoToqueSeguinte) {
    run.tapObject("tipo2");
    run.frames();
    EXPECT_TRUE(mostrador->trigger("tipo2"));
    EXPECT_FALSE(mostrador->trigger("tipo1"));
    EXPECT_FALSE(mostrador->trigger("tipo3"));
    EXPECT_EQ(mostrador->currentStateName(), "tipo2");
    EXPECT_EQ(imagePath(spriteOf(run.object("mostrador"))), "sete_mostra_harpa");
    pousar(0, tecla(7));
    EXPECT_EQ(clipPath(soundOf(tecla(7))), "fx/gui7a");
    run.fingerUp(0);
    run.frames(2);
    run.tapObject("tipo3");
    run.tapObject("tipo3");
    EXPECT_EQ(jogo3_8tipo::tipo, 3);
    // The key already touched keeps its clip until it is touched again.
    EXPECT_EQ(clipPath(soundOf(tecla(7))), "fx/gui7a");
    pousar(0, tecla(7));
    EXPECT_EQ(clipPath(soundOf(tecla(7))), "fx/gui7b");
}

// The trigger is set every frame; the display's look plays on instead of starting over in
// every frame (it would stand frozen on its first frame).
TEST_F(SeteTeclas, OMostradorNaoRecomecaACadaQuadro) {
    run.tapObject("tipo3");
    run.frames(30);
    EXPECT_EQ(mostrador->currentStateName(), "tipo3");
    EXPECT_GT(mostrador->stateTime(), 0.4f);
    EXPECT_NE(run.object("mostrador")->transform().localEulerAngles().z, 0.f);
}

TEST_F(SeteTeclas, UmDedoParadoTocaUmaVezEDeNovoAoVoltar) {
    pousar(0, tecla(2));
    eng::AudioSource* som = soundOf(tecla(2));
    ASSERT_TRUE(som->isPlaying());
    run.frames(80);
    EXPECT_FALSE(som->isPlaying()) << "a resting finger plays the note once";
    run.fingerMove(0, eng::Vec2{0, 3.8f});
    run.frames(3);
    run.fingerMove(0, xy(tecla(2)));
    run.frames(3);
    EXPECT_TRUE(som->isPlaying());
}

TEST_F(SeteTeclas, OPonteiroSoNaoTocaUmaTeclaSemOMarcador) {
    // The keys have no press: a press on a key is heard only through the finger marker the
    // mouse carries. Without markers (a scene of only a key), a tap plays nothing.
    run.add(R"({"objects": [{"name": "tecla1", "position": [0, -4.4, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "sete_tecla1", "sortingOrder": 50},
        {"type": "BoxCollider2D", "size": [1.5, 0.6], "isTrigger": true},
        {"type": "Animator", "controller": "music_pula"},
        {"type": "AudioSource", "clip": "fx/gui1"}, {"type": "jogo3_8clique2", "som": "."}]}]})");
    run.frames(2);
    eng::GameObject* solta = run.all("tecla1").back();
    eng::Input& in = run->input();
    in.mouseAsTouch = false;
    run.tap(xy(solta));
    run.frames(2);
    EXPECT_FALSE(soundOf(solta)->isPlaying());
}

TEST_F(SeteTeclas, DoisDedosTocamDuasNotasJuntas) {
    run.tapObject("tipo2");
    run.fingerDown(0, xy(tecla(1)));
    run.fingerDown(1, xy(tecla(5)));
    run.frames(3);
    EXPECT_TRUE(soundOf(tecla(1))->isPlaying());
    EXPECT_TRUE(soundOf(tecla(5))->isPlaying());
    EXPECT_EQ(clipPath(soundOf(tecla(1))), "fx/gui1a");
    EXPECT_EQ(clipPath(soundOf(tecla(5))), "fx/gui5a");
}

// Both hands: fingers rest on keys while another finger taps a voice button; the voice and the
// display change, and the next touch of a key is heard in it.
TEST_F(SeteTeclas, UmDedoNumBotaoTrocaAVozEnquantoOutrosSeguramTeclas) {
    struct Caso {
        const char* nome;
        std::vector<int> teclas;  // keys held by fingers 0, 1, ..., in that order
        int tipo;                 // the button the next finger taps
    };
    const Caso casos[] = {
        {"one finger on a key", {4}, 3},
        {"two fingers on keys", {1, 6}, 2},
        {"back to the guitar", {7}, 1},
    };
    const char* sufixos[] = {"", "a", "b"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int dedo = 0;
        for (int n : c.teclas) run.fingerDown(dedo++, xy(tecla(n)));
        run.frames(3);
        run.fingerDown(dedo, xy(run.object("tipo" + num(c.tipo))));
        run.frames(2);
        run.fingerUp(dedo);
        run.frames(2);
        EXPECT_EQ(jogo3_8tipo::tipo, c.tipo);
        EXPECT_TRUE(mostrador->trigger("tipo" + num(c.tipo)));
        pousar(dedo, tecla(3));
        EXPECT_EQ(clipPath(soundOf(tecla(3))), "fx/gui3" + std::string(sufixos[c.tipo - 1]));
        for (int d = 0; d <= dedo; ++d) run.fingerUp(d);
        run.frames(3);
    }
}

TEST(SeteTeclasVisitas, VoltarAoJogoRecomecaNaPrimeiraVoz) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo3_8"));
    run.frames(2);
    run.tapObject("tipo3");
    ASSERT_EQ(jogo3_8tipo::tipo, 3);
    ASSERT_TRUE(run.load("quarto3"));
    run.frames(2);
    ASSERT_TRUE(run.load("jogo3_8"));
    run.frames(3);
    EXPECT_EQ(jogo3_8tipo::tipo, 1);
    EXPECT_EQ(animState(run.object("mostrador")), "tipo1");
}

}  // namespace
