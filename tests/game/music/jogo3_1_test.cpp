// The keyboard (scene "jogo3_1"): twelve keys played by fingers, four voices chosen by buttons.
#include "game_test.h"
#include "musica_teste.h"
#include "rooms/music/jogo3_1controle.h"

using namespace gametest;

namespace {

class Teclado : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_1"));
        run.frames(2);
    }
    eng::GameObject* tecla(int n) { return run.object("tecla" + num(n)); }
    std::string botoes() {
        std::string s;
        for (int i = 1; i <= 4; ++i) s += animState(run.object("tipo" + num(i))) + (i < 4 ? " " : "");
        return s;
    }
    // A finger lands (or moves) and the marker's overlap has been dispatched.
    void pousar(int dedo, eng::GameObject* g) {
        run.fingerDown(dedo, xy(g));
        run.frames(3);
    }
};

TEST_F(Teclado, ComecaNoPrimeiroTipo) {
    EXPECT_EQ(jogo3_1controle::tipo, 1);
    EXPECT_EQ(botoes(), "ativo desativo desativo desativo");
    EXPECT_EQ(clipPath(soundOf(tecla(5))), "fx/p5");
    EXPECT_EQ(clipPath(soundOf(tecla(12))), "fx/p12");
}

TEST_F(Teclado, UmBotaoDeTipoTrocaATodasAsTeclas) {
    const char* sufixos[] = {"", "a", "b", "c"};
    for (int t : {3, 2, 4, 1}) {
        SCOPED_TRACE(t);
        run.tapObject("tipo" + num(t));
        run.frames();
        EXPECT_EQ(jogo3_1controle::tipo, t);
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(animState(run.object("tipo" + num(b))), b == t ? "ativo" : "desativo");
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(clipPath(soundOf(tecla(n))), "fx/p" + num(n) + sufixos[t - 1]);
    }
}

// A lit button ignores the press; its bounce goes on rather than starting again.
TEST_F(Teclado, OBotaoDoTipoEscolhidoNaoFazNada) {
    run.tapObject("tipo3");
    run.frames(20);
    eng::Animator* a = animatorOf(run.object("tipo3"));
    float t = a->stateTime();
    run.tapObject("tipo3");
    EXPECT_EQ(jogo3_1controle::tipo, 3);
    EXPECT_GT(a->stateTime(), t);
}

TEST_F(Teclado, DoisDedosTocamUmAcordeELevantarUmSoltaSoASuaTecla) {
    pousar(0, tecla(1));
    pousar(1, tecla(5));
    EXPECT_TRUE(soundOf(tecla(1))->isPlaying());
    EXPECT_TRUE(soundOf(tecla(5))->isPlaying()) << "a chord sounds whole";
    EXPECT_TRUE(cinza(tecla(1)));
    EXPECT_TRUE(cinza(tecla(5)));
    EXPECT_FALSE(cinza(tecla(3)));
    run.fingerUp(0);
    run.frames(3);
    EXPECT_FALSE(cinza(tecla(1)));
    EXPECT_TRUE(cinza(tecla(5)));
    run.fingerUp(1);
    run.frames(3);
    EXPECT_FALSE(cinza(tecla(5)));
}

TEST_F(Teclado, UmDedoQueDeslizaTocaATeclaSeguinte) {
    pousar(0, tecla(1));
    eng::AudioSource* som2 = soundOf(tecla(2));
    EXPECT_FALSE(som2->isPlaying());
    run.fingerMove(0, xy(tecla(2)));
    run.frames(3);
    EXPECT_FALSE(cinza(tecla(1)));
    EXPECT_TRUE(cinza(tecla(2)));
    EXPECT_TRUE(som2->isPlaying());
}

// A finger is heard from the very frame that takes it in: its key is playing and grey at the
// end of that frame, whether or not the frame holds a physics step (one frame in six has none).
TEST_F(Teclado, AnotaComecaNoFrameEmQueODedoPousa) {
    bool semPasso = false, comPasso = false;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const int passos = run.engine().physics().stepsTaken();
        run.fingerDown(0, xy(tecla(n)));
        run.frames(1);
        (run.engine().physics().stepsTaken() == passos ? semPasso : comPasso) = true;
        EXPECT_TRUE(soundOf(tecla(n))->isPlaying());
        EXPECT_TRUE(cinza(tecla(n)));
        run.fingerUp(0);
        run.frames(1);
    }
    EXPECT_TRUE(semPasso && comPasso) << "landings in frames with and without a step";
}

// The mouse plays as a finger, and a note goes on while another key is played.
TEST_F(Teclado, OMouseTocaComoUmDedo) {
    run.press(xy(tecla(7)));
    run.frames(2);
    EXPECT_TRUE(soundOf(tecla(7))->isPlaying());
    EXPECT_TRUE(cinza(tecla(7)));
    run.release();
    run.frames(2);
    EXPECT_FALSE(cinza(tecla(7)));
}

// Both hands: fingers rest on keys while another finger taps a voice button. The voice changes
// and the resting fingers' keys stay held (grey, the note already sounding goes on).
TEST_F(Teclado, UmDedoNumBotaoTrocaAVozEnquantoOutrosSeguramTeclas) {
    struct Caso {
        const char* nome;
        std::vector<int> teclas;  // keys held by fingers 0, 1, ..., in that order
        int tipo;                 // the button the next finger taps
    };
    const Caso casos[] = {
        {"one finger on a key", {4}, 3},
        {"two fingers on keys", {1, 9}, 2},
        {"back to the piano", {12}, 1},
        {"a third finger for the trumpet", {2, 7}, 4},
    };
    const char* sufixos[] = {"", "a", "b", "c"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int dedo = 0;
        for (int n : c.teclas) run.fingerDown(dedo++, xy(tecla(n)));
        run.frames(3);
        run.fingerDown(dedo, xy(run.object("tipo" + num(c.tipo))));
        run.frames(2);
        run.fingerUp(dedo);
        run.frames(2);
        EXPECT_EQ(jogo3_1controle::tipo, c.tipo);
        EXPECT_EQ(animState(run.object("tipo" + num(c.tipo))), "ativo");
        EXPECT_EQ(clipPath(soundOf(tecla(6))), "fx/p6" + std::string(sufixos[c.tipo - 1]));
        for (int n : c.teclas) EXPECT_TRUE(cinza(tecla(n))) << n;
        for (int d = 0; d < dedo; ++d) run.fingerUp(d);
        run.frames(3);
    }
}

TEST(TecladoVisitas, VoltarAoJogoRecomecaNoPrimeiroTipo) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo3_1"));
    run.frames(2);
    run.tapObject("tipo4");
    run.frames();
    ASSERT_EQ(jogo3_1controle::tipo, 4);
    run.tapObject("voltar");
    ASSERT_TRUE(run.runUntilScene("quarto3"));
    ASSERT_TRUE(run.load("jogo3_1"));
    run.frames(3);
    EXPECT_EQ(jogo3_1controle::tipo, 1);
    EXPECT_EQ(animState(run.object("tipo1")), "ativo");
    EXPECT_EQ(animState(run.object("tipo4")), "desativo");
    EXPECT_EQ(clipPath(soundOf(run.object("tecla5"))), "fx/p5");
}

// A child's play: the flute, then three fingers on three keys at once, one sliding on.
TEST_F(Teclado, UmaCriancaTocaComTresDedos) {
    run.tapObject("tipo3");
    run.frames();
    run.fingerDown(0, xy(tecla(1)));
    run.fingerDown(1, xy(tecla(3)));
    run.fingerDown(2, xy(tecla(5)));
    run.frames(3);
    for (int n : {1, 3, 5}) {
        EXPECT_EQ(clipPath(soundOf(tecla(n))), "fx/p" + num(n) + "b");
        EXPECT_TRUE(soundOf(tecla(n))->isPlaying()) << n;
        EXPECT_TRUE(cinza(tecla(n))) << n;
    }
    run.fingerMove(2, xy(tecla(6)));
    run.frames(3);
    EXPECT_TRUE(soundOf(tecla(6))->isPlaying());
    for (int d = 0; d < 3; ++d) run.fingerUp(d);
    run.frames(3);
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(cinza(tecla(n))) << n;
    EXPECT_EQ(run.find("Touch0"), nullptr);
}

}  // namespace

// Ten fingers on ten keys, in every voice, with the tune playing: the sum that reaches the sound
// card never touches full scale, where the mixer would clip it to a hard edge.
TEST(TecladoDezDedos, NadaChegaAoFundoDeEscala) {
    for (int tipo = 1; tipo <= 4; ++tipo) {
        SCOPED_TRACE("tipo" + num(tipo));
        AppRun run;
        ASSERT_TRUE(run.load("jogo3_1"));
        run.frames(2);
        run.tapObject("tipo" + num(tipo));
        run.frames();
        for (int d = 0; d < 10; ++d) run.fingerDown(d, xy(run.object("tecla" + num(d + 1))));
        run.frames(3);
        eng::Mixer& m = run->audio().mixer();
        ASSERT_GE(m.playingCount(), 10);
        // What the audio thread's copy would play from here: the next second.
        eng::Mixer copia(m.maxVoices());
        copia.copyStateFrom(m);
        std::vector<float> som(48000 * 2);
        copia.render(som.data(), 48000);
        float pico = 0;
        for (float s : som) pico = std::max(pico, std::fabs(s));
        EXPECT_GT(pico, 0.05f);
        EXPECT_LT(pico, 1.0f);
    }
}
