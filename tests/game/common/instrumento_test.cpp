// The music room's shared instrument rules (rooms/common/instrumento.h), also played on every
// instrument that sounds its parts through them.
#include <string>
#include <utility>
#include <vector>

#include "game_test.h"
#include "music/musica_teste.h"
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

// The parts of the instruments that sound and move through `tocar`, with the clip each plays.
struct Instrumento {
    const char* cena;
    bool aperta;  // a press on a part plays it too, not only a finger's marker
    std::vector<std::pair<std::string, std::string>> partes;  // (part, clip)
};

// Parts named prefix1 .. prefixN playing clips clip1 .. clipN.
std::vector<std::pair<std::string, std::string>> numeradas(const char* parte, int n, const char* clip) {
    std::vector<std::pair<std::string, std::string>> v;
    for (int i = 1; i <= n; ++i) v.push_back({parte + num(i), clip + num(i)});
    return v;
}

const std::vector<Instrumento>& instrumentos() {
    static const std::vector<Instrumento> v = {
        {"jogo3_2", true, {{"bumbo", "fx/bateria_bumbo"}, {"caixa", "fx/bateria_caixa"}, {"tom1", "fx/bateria_tom1"},
                     {"tom2", "fx/bateria_tom2"}, {"prato", "fx/bateria_prato"}}},
        {"jogo3_3", false, numeradas("vio", 7, "fx/vio")},
        {"jogo3_9", false, numeradas("tecla", 8, "fx/sax")},
        {"jogo3_10", true, {{"pandeiro", "fx/banda_pandeiro"}, {"chocalho", "fx/banda_chocalho"}, {"sineta", "fx/banda_sineta"}}},
    };
    return v;
}

// A finger landing on a part plays that part's own clip once, and only it, and starts its
// animation; a second finger landing a moment later starts both over.
TEST(InstrumentoNosJogos, UmDedoTocaAParteEOutroRecomeca) {
    for (const Instrumento& ins : instrumentos()) {
        AppRun run;
        ASSERT_TRUE(run.load(ins.cena));
        run.frames(2);
        for (const auto& [parte, clip] : ins.partes) {
            SCOPED_TRACE(std::string(ins.cena) + " " + parte);
            eng::GameObject* g = run.object(parte);
            ContaToques ouvido(run);
            run.fingerDown(0, ondeTocar(g));
            run.frames(3);
            EXPECT_EQ(ouvido.vezes(clip), 1);
            EXPECT_EQ(ouvido.total(), 1) << "only this part";
            EXPECT_EQ(animState(g), "anim");
            run.frames(12);
            float antes = animatorOf(g)->stateTime();
            run.fingerDown(1, ondeTocar(g));
            run.frames(3);
            EXPECT_EQ(ouvido.vezes(clip), 2) << "the second finger plays it again";
            EXPECT_LT(animatorOf(g)->stateTime(), antes) << "and its animation from the start";
            run.fingerUp(0);
            run.fingerUp(1);
            run.frames(60);
        }
    }
}

// The parts that a press as well as a finger marker can play: a mouse tap is both, a frame
// apart, and is heard once, its animation begun with the press and not started over.
TEST(InstrumentoNosJogos, UmToqueDoMouseSoaUmaVez) {
    for (const Instrumento& ins : instrumentos()) {
        if (!ins.aperta) continue;
        const std::string cena = ins.cena;
        AppRun run;
        ASSERT_TRUE(run.load(cena));
        run.frames(2);
        for (const auto& [parte, clip] : ins.partes) {
            SCOPED_TRACE(cena + " " + parte);
            eng::GameObject* g = run.object(parte);
            ContaToques ouvido(run);
            run.press(ondeTocar(g));
            run.frames(4);
            run.release();
            EXPECT_EQ(ouvido.vezes(clip), 1);
            EXPECT_EQ(ouvido.total(), 1) << "only this part";
            EXPECT_EQ(animState(g), "anim");
            EXPECT_NEAR(animatorOf(g)->stateTime(), 6 * AppRun::kFrame, 1e-4) << "begun with the press";
            run.frames(60);
        }
    }
}

}  // namespace
