// The music room's shared instrument rules (rooms/common/instrumento.h).
#include "game_test.h"
#include "rooms/common/instrumento.h"

using namespace gametest;

namespace {

TEST(Instrumento, UmToqueDentroDeUmMomentoContaUmaVez) {
    AppRun run;
    run.addCamera();
    run.frames();
    instrumento::Disparo d;
    EXPECT_TRUE(d.aceitar()) << "the first trigger counts";
    EXPECT_FALSE(d.aceitar()) << "the same frame: the same tap";
    run.frames(5);  // 0.083 s
    // Refused, and the refusal must not restart the wait: the next try comes only 0.033 s after
    // this one, yet it counts because time runs from the last accepted trigger.
    EXPECT_FALSE(d.aceitar());
    run.frames(2);  // 0.117 s after the one counted
    EXPECT_TRUE(d.aceitar());
    run.frames(7);
    EXPECT_TRUE(d.aceitar()) << "taps a moment apart each count";
}

TEST(Instrumento, AClipDaTeclaPeloNumeroEPelaVoz) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo3_1"));
    struct Caso {
        const char* nome;
        int teclas, tipo;
        const char* clip;  // "" for none
    };
    // The voice counts from 1 into the four suffixes, so 0 and 5 fall outside. The key number must
    // lie in 1 to 12, which rules out 0, 13 and 50, and a name without a number gives no clip.
    const Caso casos[] = {
        {"tecla5", 12, 3, "fx/p5b"}, {"tecla12", 12, 1, "fx/p12"}, {"tecla1", 12, 4, "fx/p1c"},
        {"tecla13", 12, 1, ""},      {"tecla0", 12, 1, ""},        {"tecla5", 12, 0, ""},
        {"tecla5", 12, 5, ""},       {"tecla", 12, 1, ""},         {"tecla50", 12, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " voice " + num(c.tipo));
        // The path is prefix, key number, then suffix: tecla5 with voice 3 takes the third suffix,
        // giving fx/p5b.
        const eng::AudioClip* clip = instrumento::clipDaTecla(c.nome, c.teclas, "fx/p", c.tipo, {"", "a", "b", "c"});
        EXPECT_EQ(clip ? clip->path : "", c.clip);
    }
}

TEST(Instrumento, AClipPeloNomeDaParte) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo3_3"));
    static const std::pair<const char*, const char*> tabela[] = {{"vio1", "fx/vio1"}, {"vio7", "fx/vio7"}};
    // An assert, since the next line dereferences the result.
    ASSERT_NE(instrumento::clipDaTabela("vio7", tabela), nullptr);
    EXPECT_EQ(instrumento::clipDaTabela("vio7", tabela)->path, "fx/vio7");
    // Names must match whole: vio is only the start of both entries, and vio70 merely begins with
    // vio7.
    EXPECT_EQ(instrumento::clipDaTabela("vio", tabela), nullptr);
    EXPECT_EQ(instrumento::clipDaTabela("vio70", tabela), nullptr);
}

}  // namespace
