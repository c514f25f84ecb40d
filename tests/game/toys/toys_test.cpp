// The pictures and sounds that the toy room's code loads by path while it plays: the content
// check cannot see these, so a renamed file would only show up as a silent button.
#include <cmath>

#include "game_test.h"
#include "cantos_test.h"

using namespace gametest;

namespace {

TEST(ConteudoDosBrinquedos, TudoQueOCodigoCarregaExiste) {
    AppRun run;
    std::vector<std::string> sons = {"fx/toque0", "fx/brinquedo5_0", "fx/brinquedo5_2", "fx/brinquedo5_3", "fx/brinquedo5_4",
                                     "fx/brinquedo5_5", "fx/pecar_peixe", "fx/soltar2", "fx/trem_andando"};
    for (int i = 1; i <= 6; ++i) {
        sons.push_back("fx/toque" + std::to_string(i));
        sons.push_back("fx/music" + std::to_string(i));
    }
    for (int i = 2; i <= 4; ++i) sons.push_back("fx/trem_andando" + std::to_string(i));
    for (const auto& s : sons) {
        std::string erro;
        const eng::AudioClip* c = run->assets().clip(s, erro);
        ASSERT_NE(c, nullptr) << s << ": " << erro;
        EXPECT_GT(c->length(), 0.1) << s;
    }
    std::vector<std::string> imagens = {"brinquedo8_0", "brinquedo8_1"};
    for (int i = 0; i <= 4; ++i) imagens.push_back("tremlavanca" + std::to_string(i) + "-01");
    for (const auto& s : imagens) {
        std::string erro;
        EXPECT_NE(run->assets().sprite(s, erro), nullptr) << s << ": " << erro;
    }
}

// Each phone button has a tone and a tune of its own, and the tones ring for a while.
TEST(ConteudoDosBrinquedos, SeisToquesESeisMusicasDiferentes) {
    AppRun run;
    for (const char* tipo : {"fx/toque", "fx/music"}) {
        std::vector<const eng::AudioClip*> v;
        for (int i = 1; i <= 6; ++i) v.push_back(run->assets().clip(tipo + std::to_string(i)));
        for (std::size_t i = 0; i < v.size(); ++i) {
            ASSERT_NE(v[i], nullptr);
            EXPECT_GT(v[i]->length(), 2.0) << tipo << i + 1;
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(v[i]->samples, v[j]->samples) << tipo << i + 1 << " = " << j + 1;
        }
    }
}


// Toys dragged into each corner of the screen and let go there: the next tap on the toy reaches
// the toy, not a button, and the banner hides none of it.
TEST(ToysCorners, AToyLetGoInAButtonCornerIsTappedAgainNotTheButton) {
    soltarNosCantos({{"jogo1_5", {"passaro", "urso", "elefante"}}, {"jogo1_9", {"cegonha", "guincho"}}});
}

// The part of the world the screen shows.
cantos::Retangulo vista() {
    const auto [a, b] = screenInWorld();
    return {a.x, a.y, b.x, b.y};
}

// The toys that follow the pointer, dragged on with the mouse held far outside the window: each
// stops at the screen's edge, where it can be taken again and brought back.
TEST(ToysOffScreen, AToyDraggedPastTheWindowStaysOnTheScreenAndComesBack) {
    struct Caso {
        const char* cena;
        const char* nome;
        eng::Vec2 pega;  // where the finger takes it, from its middle
        eng::Vec2 para;  // the pointer's way out, far past the window
    };
    const Caso casos[] = {
        {"jogo1_3", "carrinho", {0, 0}, {40, 0}},   {"jogo1_3", "carrinho", {0, 0}, {-40, -30}},
        {"jogo1_6", "varinha", {0, 0.6f}, {40, 5}}, {"jogo1_6", "varinha", {0, 0.6f}, {-40, 0}},
        {"jogo1_9", "guincho", {0, 0}, {0, 30}},    {"jogo1_9", "guincho", {0, 0}, {40, 0}},
    };
    for (const Screen& tela : kScreens)
        for (const Caso& c : casos) {
            SCOPED_TRACE(tela.name() + " " + c.cena + " " + c.nome + " toward " + num(static_cast<int>(c.para.x)) + "," +
                         num(static_cast<int>(c.para.y)));
            AppRun run;
            ASSERT_TRUE(run.openOn(tela, c.cena));
            eng::GameObject* b = run.object(c.nome);
            const eng::Vec2 inicio = xy(b);
            run.press(inicio + c.pega);
            ASSERT_EQ(run->input().pressedObject(), b);
            run.move(c.para, 12);
            run.frames(6);
            const cantos::Retangulo v = vista();
            const eng::Vec2 fora = xy(b);
            EXPECT_GE(fora.x, v.x0 - 1e-3f);
            EXPECT_LE(fora.x, v.x1 + 1e-3f);
            EXPECT_GE(fora.y, v.y0 - 1e-3f);
            EXPECT_LE(fora.y, v.y1 + 1e-3f);
            EXPECT_GT(std::fabs(fora.x - inicio.x) + std::fabs(fora.y - inicio.y), 1.f) << "it followed to the edge";
            run.release();
            run.frames(2);
            // Taken again where it lies, and brought back to the middle of its way.
            const eng::Vec2 aqui = xy(b);
            run.press(aqui + c.pega);
            ASSERT_EQ(run->input().pressedObject(), b) << "the toy at (" << aqui.x << ", " << aqui.y << ")";
            run.move(inicio + c.pega, 12);
            run.frames(6);
            run.release();
            EXPECT_NEAR(xy(b).x, inicio.x, 1e-2);
            EXPECT_EQ(run.scene(), c.cena);
        }
}

}  // namespace
