// Doll make-up and dress-up (scene "jogo4_8"): step buttons move the doll's counters round their
// pictures and the twenty-colour palette; earring and accessory buttons put theirs on and step
// their colour; tapping a removable part takes it off until its button brings it back.
#include <cmath>
#include <vector>

#include "game_test.h"
#include "rooms/dressup/jogo4_8controle.h"

using namespace gametest;

namespace {

using C = jogo4_8controle;

eng::Color paleta(int n) {
    eng::Color c{};
    EXPECT_TRUE(C::cor(n, c)) << n;
    return c;
}
void mesmaCor(const eng::Color& a, const eng::Color& b, const std::string& o_que) {
    EXPECT_NEAR(a.r, b.r, 1e-5) << o_que;
    EXPECT_NEAR(a.g, b.g, 1e-5) << o_que;
    EXPECT_NEAR(a.b, b.b, 1e-5) << o_que;
    EXPECT_NEAR(a.a, b.a, 1e-5) << o_que;
}

class Boneca : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo4_8"));
        run.frames(2);
    }
    eng::SpriteRenderer* parte(const char* nome) { return spriteOf(run.object(nome)); }
    // A tap on a button, and one more frame for the controller to show it.
    void tocar(const std::string& botao) {
        run.tapObject(botao);
        run.frames(1);
    }
};

bool igual(const eng::Color& a, const eng::Color& b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
           std::fabs(a.a - b.a) < 1e-5f;
}
std::string texto(const eng::Color& c) {
    return "(" + std::to_string(c.r * 255) + ", " + std::to_string(c.g * 255) + ", " + std::to_string(c.b * 255) + ", " +
           std::to_string(c.a * 255) + ")";
}
// A tint of the design, from its 8-bit components.
eng::Color de8Bits(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

// Tapping a feature's "+" button walks it through twenty different tints and back to the first,
// every tinted feature through the same twenty in the same order, "-" the other way; the tints
// are the design's (red, then blue, then green; the eighth a dark grey; the last a sea green).
TEST_F(Boneca, OsBotoesPassamPelasVinteCores) {
    auto volta = [&](const char* nome) {
        std::vector<eng::Color> v;
        for (int i = 0; i < 20; ++i) {
            tocar(std::string("troca_") + nome + "+");
            v.push_back(parte(nome)->color);
        }
        return v;
    };
    std::vector<eng::Color> olhos = volta("olho");
    for (std::size_t i = 0; i < olhos.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(igual(olhos[i], olhos[j])) << "taps " << j + 1 << " and " << i + 1;
    tocar("troca_olho+");
    EXPECT_TRUE(igual(parte("olho")->color, olhos[0])) << "the twenty-first tap is the first tint again";
    tocar("troca_olho-");
    EXPECT_TRUE(igual(parte("olho")->color, olhos[19])) << "back one";

    // The eyes' walk from red on.
    std::size_t vermelho = 0;
    while (vermelho < olhos.size() && !igual(olhos[vermelho], de8Bits(255, 0, 0))) ++vermelho;
    ASSERT_LT(vermelho, olhos.size()) << "no red among the tints";
    auto n = [&](int entrada) { return olhos[(vermelho + static_cast<std::size_t>(entrada - 1)) % olhos.size()]; };
    const std::pair<int, eng::Color> desenho[] = {
        {2, de8Bits(0, 0, 255)}, {3, de8Bits(0, 255, 0)}, {8, de8Bits(40, 40, 40)}, {20, de8Bits(0, 255, 156)}};
    for (const auto& [entrada, cor] : desenho) EXPECT_TRUE(igual(n(entrada), cor)) << entrada << ": " << texto(n(entrada));

    for (const char* nome : {"sombra", "batom", "blusa", "cabelo"}) {
        SCOPED_TRACE(nome);
        std::vector<eng::Color> v = volta(nome);
        std::size_t k = 0;
        while (k < olhos.size() && !igual(olhos[k], v[0])) ++k;
        ASSERT_LT(k, olhos.size()) << texto(v[0]) << " is not one of the eyes' tints";
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_TRUE(igual(v[i], olhos[(k + i) % olhos.size()])) << "tap " << i + 1;
    }

    // From the last tint a press shows nothing new in its own frame; the first comes a frame later.
    for (int i = 0; i < 20 && !igual(parte("cabelo")->color, de8Bits(0, 255, 156)); ++i) tocar("troca_cabelo+");
    ASSERT_TRUE(igual(parte("cabelo")->color, de8Bits(0, 255, 156)));
    run.press(xy(run.object("troca_cabelo+")));
    EXPECT_TRUE(igual(parte("cabelo")->color, de8Bits(0, 255, 156))) << "past the last: no tint that frame";
    run.release();
    EXPECT_TRUE(igual(parte("cabelo")->color, de8Bits(255, 0, 0)));
}

// Each visit draws seven counters within their ranges and shows them.
TEST_F(Boneca, CadaVisitaUmVisualNovo) {
    for (int* c : {&C::corolho, &C::corsombra, &C::corbatom, &C::corblusa, &C::corcabelo}) {
        EXPECT_GE(*c, 1);
        EXPECT_LE(*c, 20);
    }
    EXPECT_GE(C::corcorpo, 1);
    EXPECT_LE(C::corcorpo, 10);
    EXPECT_GE(C::corbochecha, 1);
    EXPECT_LE(C::corbochecha, 5);
    EXPECT_EQ(imagePath(parte("corpo")), "boneca_maquiagem" + num(C::corcorpo));
    EXPECT_EQ(imagePath(parte("boneca_b1")), "boneca_b" + num(C::corbochecha));
    mesmaCor(parte("olho")->color, paleta(C::corolho), "eyes");
    mesmaCor(parte("cabelo")->color, paleta(C::corcabelo), "hair");
}

// Below the range shows the top entry at once; above it comes round to 1 one frame later.
TEST_F(Boneca, OsContadoresDaoAVolta) {
    C::corcorpo = 1;
    run.frames(1);
    tocar("troca_corpo-");
    EXPECT_EQ(C::corcorpo, 10);
    EXPECT_EQ(imagePath(parte("corpo")), "boneca_maquiagem10");
    run.press(xy(run.object("troca_corpo+")));
    EXPECT_EQ(C::corcorpo, 1) << "11 comes round to 1 in the same pass";
    EXPECT_EQ(imagePath(parte("corpo")), "boneca_maquiagem10") << "nothing changes that frame";
    run.release();
    EXPECT_EQ(imagePath(parte("corpo")), "boneca_maquiagem1");
    // The tints, one by one, both ways.
    const std::pair<const char*, int*> tintas[] = {{"olho", &C::corolho},   {"sombra", &C::corsombra}, {"batom", &C::corbatom},
                                                   {"blusa", &C::corblusa}, {"cabelo", &C::corcabelo}};
    for (const auto& [nome, contador] : tintas) {
        *contador = 20;
        tocar(std::string("troca_") + nome + "+");
        run.frames(1);
        mesmaCor(parte(nome)->color, paleta(1), std::string(nome) + " 20 + 1");
        tocar(std::string("troca_") + nome + "-");
        mesmaCor(parte(nome)->color, paleta(20), std::string(nome) + " 1 - 1");
        tocar(std::string("troca_") + nome + "-");
        mesmaCor(parte(nome)->color, paleta(19), nome);
    }
}

// The cheeks tapped go off and stay off; a cheeks button brings them back, either way round.
TEST_F(Boneca, AsBochechasSaemEVoltam) {
    for (const char* botao : {"troca_bochecha-", "troca_bochecha+"}) {
        run.tap(xy(run.object("boneca_b1")) + eng::Vec2{-0.7f, 1.55f});
        EXPECT_EQ(C::corbochecha, 0);
        run.frames(30);
        EXPECT_EQ(imagePath(parte("boneca_b1")), "") << "off until a button brings them back";
        tocar(botao);
        EXPECT_EQ(imagePath(parte("boneca_b1")), std::string(botao).back() == '-' ? "boneca_b5" : "boneca_b1") << botao;
    }
}

// The first earring tap of the run: 0 -> 1, the doll's earrings turn red and the button, let go,
// takes the same red; twenty taps later the colour is back at red.
TEST_F(Boneca, BrincosComCor) {
    ASSERT_EQ(C::corbrinco, 0);
    mesmaCor(parte("brinco")->color, {1, 210 / 255.f, 63 / 255.f, 1}, "before any tap, the scene's gold");
    run.press(xy(run.object("brinco4")));
    EXPECT_EQ(imagePath(parte("brinco")), "boneca_brinco5");
    run.release();
    mesmaCor(parte("brinco")->color, paleta(1), "entry 1");
    mesmaCor(spriteOf(run.object("brinco4"))->color, paleta(1), "the button wears it too");
    for (int i = 0; i < 20; ++i) run.tapObject("brinco" + num(i % 11));
    run.frames(1);
    EXPECT_EQ(C::corbrinco, 1);
    mesmaCor(parte("brinco")->color, paleta(1), "twenty taps later");
    EXPECT_EQ(imagePath(parte("brinco")), "boneca_brinco9") << "the last one tapped was brinco8";
    for (int k = 0; k <= 10; ++k) {
        run.tapObject("brinco" + num(k));
        EXPECT_EQ(imagePath(parte("brinco")), "boneca_brinco" + num(k + 1));
    }
}

TEST_F(Boneca, AcessoriosComCor) {
    tocar("boneca_topo2");
    EXPECT_EQ(imagePath(parte("acessorio")), "boneca_topo2");
    EXPECT_EQ(C::coracessorio, 1);
    mesmaCor(parte("acessorio")->color, paleta(1), "accessory");
    mesmaCor(spriteOf(run.object("boneca_topo2"))->color, paleta(1), "its button");
    tocar("boneca_topo1");
    EXPECT_EQ(imagePath(parte("acessorio")), "boneca_topo1");
    mesmaCor(parte("acessorio")->color, paleta(2), "accessory");
    EXPECT_EQ(C::corbrinco, 0) << "the earrings' colour is their own";
}

// Every part a tap takes off comes back with its button: eye shadow, earrings, accessory.
TEST_F(Boneca, OQueUmToqueTiraUmBotaoDevolve) {
    const struct {
        const char* parte;
        eng::Vec2 onde;  // from the doll's position
        const char* botao;
    } casos[] = {{"sombra", {0, 2.2f}, "troca_sombra+"},
                 {"brinco", {-1.09f, 1.44f}, "brinco2"},
                 {"acessorio", {0.35f, 3.1f}, "boneca_topo1"}};
    for (const auto& c : casos) {
        run.tap(xy(run.object(c.parte)) + c.onde);
        EXPECT_EQ(imagePath(parte(c.parte)), "") << c.parte << " taken off";
        run.frames(10);
        EXPECT_EQ(imagePath(parte(c.parte)), "") << c.parte << " stays off";
        tocar(c.botao);
        EXPECT_NE(imagePath(parte(c.parte)), "") << c.parte << " back";
    }
    EXPECT_EQ(imagePath(parte("sombra")), "boneca_s1");
    // The body carries no such tap: it is the make-up picture every frame.
    run.tap(xy(run.object("corpo")) + eng::Vec2{0, -2.5f});
    EXPECT_EQ(imagePath(parte("corpo")), "boneca_maquiagem" + num(C::corcorpo));
}

// Leaving and coming back: a new random look, but the earrings and the accessory keep stepping
// their colours from where they were.
TEST_F(Boneca, VoltarGuardaAsCoresDosBrincos) {
    for (int i = 0; i < 3; ++i) tocar("brinco" + num(i));
    tocar("boneca_topo2");
    ASSERT_EQ(C::corbrinco, 3);
    run.tapObject("voltar");
    ASSERT_TRUE(run.runUntilScene("quarto4"));
    run->loadScene("jogo4_8");
    ASSERT_TRUE(run.runUntilScene("jogo4_8"));
    run.frames(2);
    EXPECT_EQ(C::corbrinco, 3);
    EXPECT_EQ(C::coracessorio, 1);
    tocar("brinco5");
    mesmaCor(parte("brinco")->color, paleta(4), "the next colour");
}

// A new run of the app forgets what the last one chose: entering the game the first time in
// each run finds the same counters, though the run before stepped the earrings and the
// accessory and kept them over a visit.
TEST(BonecaCorridas, CadaCorridaComecaComoAPrimeira) {
    auto contadores = [] {
        return std::vector<int>{C::corcorpo, C::corbochecha, C::corolho,    C::corsombra, C::corbatom,
                                C::corblusa, C::corbrinco,   C::coracessorio, C::corcabelo};
    };
    auto entrar = [](AppRun& run) {
        ASSERT_TRUE(run.load("jogo4_8"));
        run.frames(2);
    };
    std::vector<int> primeira;
    {
        AppRun run;
        entrar(run);
        primeira = contadores();
        for (const char* b : {"brinco0", "brinco1", "boneca_topo2", "troca_corpo+", "troca_cabelo-"}) {
            run.tapObject(b);
            run.frames(1);
        }
        ASSERT_EQ(C::corbrinco, 2);
        ASSERT_TRUE(run.load("quarto4"));
        run.frames(2);
        entrar(run);
        ASSERT_EQ(C::corbrinco, 2) << "kept over the visit";
        ASSERT_EQ(C::coracessorio, 1);
    }
    AppRun run;
    entrar(run);
    EXPECT_EQ(contadores(), primeira);
    EXPECT_EQ(C::corbrinco, 0);
    EXPECT_EQ(C::coracessorio, 0);
}

// A child's turn on every screen: new make-up, eyes, hair and blouse, a necklace of taps on the
// earrings, the tiara, and every button lies on the screen clear of the shell's corners.
TEST(BonecaNaTela, UmaCriancaArrumaABoneca) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        ASSERT_TRUE(run.openOn(tela, "jogo4_8"));
        for (const char* b : {"troca_corpo+", "troca_olho-", "troca_cabelo+", "troca_cabelo+", "troca_blusa-", "troca_batom+",
                              "troca_sombra+", "troca_bochecha+", "brinco6", "brinco10", "boneca_topo2"}) {
            eng::GameObject* g = run.object(b);
            eng::Vec2 p = xy(g);
            EXPECT_EQ(run->physics().pick(p), g) << b << " is not the one a tap reaches";
            run.tap(p);
        }
        run.frames(1);
        EXPECT_EQ(imagePath(spriteOf(run.object("brinco"))), "boneca_brinco11");
        EXPECT_EQ(imagePath(spriteOf(run.object("acessorio"))), "boneca_topo2");
        EXPECT_EQ(C::corbrinco, 2);
        EXPECT_EQ(run.scene(), "jogo4_8");
    }
}

}  // namespace
