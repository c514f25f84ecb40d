// The toy phone (scene "jogo1_8"): the buttons ring it with their tones, a press on the ringing
// handset answers it with the caller's tune, a sideways drag lifts it, letting go hangs up.
#include "toys_harness.h"

using toytest::anim;
using toytest::clipe;
using toytest::imagem;
using toytest::Mesa;
using toytest::sr;

namespace {

// Ring tones, tunes and dial tone all come out of the one source `voz`, so its clip tells which of
// them the phone chose last. `berco` is the handset's resting place, read before any test moves
// it; presses aim at it and the return is measured against it.
class Telefone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.cena("jogo1_8"));
        m.quadros(2);
        fone = m.achar("fone");
        voz = toytest::som(m.achar("voz"));
        ASSERT_NE(fone, nullptr);
        ASSERT_NE(voz, nullptr);
        berco = Mesa::xy(fone);
    }
    std::string estado() { return anim(fone)->currentStateName(); }
    void tocarBotao(int n) { m.tocar(Mesa::xy(m.achar("botao" + std::to_string(n)))); }

    Mesa m;
    eng::GameObject* fone = nullptr;
    eng::AudioSource* voz = nullptr;
    eng::Vec2 berco;
};

TEST_F(Telefone, CadaBotaoTocaOSeuToqueEOFoneTreme) {
    for (int n = 1; n <= 6; ++n) {
        m.quadros(40);  // the button's own bounce is over
        tocarBotao(n);
        EXPECT_EQ(clipe(voz), "fx/toque" + std::to_string(n));
        EXPECT_TRUE(voz->isPlaying());
        EXPECT_EQ(estado(), "jogo8_telefonetoque");
        EXPECT_EQ(anim(m.achar("botao" + std::to_string(n)))->currentStateName(), "clique");
    }
}

TEST_F(Telefone, BotaoNoMeioDoProprioPuloNaoConta) {
    tocarBotao(2);
    ASSERT_EQ(clipe(voz), "fx/toque2");
    // Cutting the tone makes an accepted second press audible. It also ends the handset's
    // trembling, so the state has to be back at "normal" below unless the phone was rung again.
    voz->stop();
    m.quadros(1);
    tocarBotao(2);  // still bouncing from the first press
    EXPECT_FALSE(voz->isPlaying());
    EXPECT_EQ(estado(), "normal");
}

TEST_F(Telefone, OToqueAcabaEOFoneSossega) {
    tocarBotao(1);
    double duracao = voz->clip()->length();
    // The cast drops a part of a frame and the 3 makes up for it, with room for the handset to
    // settle: a tone of 1.51 s would give 90 + 3 = 93 frames.
    m.quadros(static_cast<int>(duracao * 60) + 3);
    EXPECT_FALSE(voz->isPlaying());
    EXPECT_EQ(estado(), "normal");
}

TEST_F(Telefone, AtenderOFoneQueTocaDaAMusicaDoBotao) {
    // Two rounds in one scene: the second works only if hanging up left the phone ready to ring
    // and be answered again.
    for (int n : {3, 6}) {
        m.quadros(40);
        tocarBotao(n);
        m.apertar(berco);
        // The finger rests here, and that makes it an answer. In FoneTiradoDeUmaVezDaOSinalDeLinha
        // it is far away by the first drag frame, and the dial tone comes instead.
        m.quadros(3);
        EXPECT_EQ(clipe(voz), "fx/music" + std::to_string(n));
        EXPECT_TRUE(voz->isPlaying());
        EXPECT_FALSE(voz->loop());
        EXPECT_FLOAT_EQ(anim(fone)->speed, 0.3f);
        EXPECT_EQ(imagem(sr(fone)), "brinquedo8_0") << "not lifted: the finger has not moved";
        m.soltar();
        EXPECT_FALSE(voz->isPlaying());
        EXPECT_EQ(estado(), "normal");
        EXPECT_FLOAT_EQ(anim(fone)->speed, 1.0f);
        EXPECT_EQ(sr(fone)->sortingOrder, 1);
    }
}

TEST_F(Telefone, FoneQuietoArrastadoDeLadoSobeEVolta) {
    m.apertar(berco);
    m.mover({berco.x + 3, berco.y + 1}, 8);
    // Nobody rang, so lifting the handset gives neither tune nor dial tone.
    EXPECT_FALSE(voz->isPlaying());
    EXPECT_EQ(imagem(sr(fone)), "brinquedo8_1");
    EXPECT_NEAR(Mesa::xy(fone).x, berco.x + 3, 1e-3);
    EXPECT_NEAR(Mesa::xy(fone).y, berco.y + 1, 1e-3);
    EXPECT_EQ(sr(fone)->sortingOrder, 5);
    m.soltar();
    EXPECT_NEAR(Mesa::xy(fone).x, berco.x, 1e-4);
    EXPECT_NEAR(Mesa::xy(fone).y, berco.y, 1e-4);
    EXPECT_EQ(imagem(sr(fone)), "brinquedo8_0");
}

// Two units up do not lift the handset while the finger is just 0.1 to the side: the sideways
// distance decides.
TEST_F(Telefone, ArrasteSoParaCimaNaoLevaOFone) {
    m.apertar(berco);
    m.mover({berco.x + 0.1f, berco.y + 2}, 8);
    EXPECT_NEAR(Mesa::xy(fone).x, berco.x, 1e-4);
    EXPECT_NEAR(Mesa::xy(fone).y, berco.y, 1e-4);
    EXPECT_EQ(imagem(sr(fone)), "brinquedo8_0");
    m.soltar();
}

// The first drag frame is already far from the press: lifted before it was answered.
TEST_F(Telefone, FoneTiradoDeUmaVezDaOSinalDeLinha) {
    tocarBotao(4);
    m.apertar(berco);
    m.mover({berco.x + 2, berco.y}, 1);
    EXPECT_EQ(clipe(voz), "fx/toque0");
    EXPECT_TRUE(voz->loop());
    EXPECT_TRUE(voz->isPlaying());
    // Halfway through, in the third of the six steps, the finger is back at the x of the press.
    // The call must not be answered then: once lifted, the handset keeps its dial tone.
    m.mover({berco.x - 2, berco.y}, 6);
    EXPECT_EQ(clipe(voz), "fx/toque0");
    m.quadros(120);
    EXPECT_TRUE(voz->isPlaying()) << "the dial tone loops until the handset is hung up";
    m.soltar();
    EXPECT_FALSE(voz->isPlaying());
    // The loop flag has to be cleared as well, since tunes share this source and play once.
    EXPECT_FALSE(voz->loop());
}

}  // namespace
