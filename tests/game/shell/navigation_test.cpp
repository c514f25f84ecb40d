// Navigation: room buttons, back buttons, the operations bound to interface buttons, and real
// taps on them on every screen the game ships for.
#include "shell/navigation/botaoacao.h"
#include "shell/navigation/botaovoltar.h"
#include "shell/navigation/botoes_jg1.h"
#include "shell/navigation/cliquequarto.h"
#include "shell/navigation/menu.h"
#include "game_test.h"

using namespace gametest;

namespace {

std::string jogo(int r, int g) { return "jogo" + std::to_string(r) + "_" + std::to_string(g); }

// Adds an object of that name with a cliquequarto to the running scene and lets it go.
void releaseButtonNamed(AppRun& run, const std::string& name) {
    ASSERT_TRUE(run.add(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "cliquequarto"}]}]})").empty());
    eng::GameObject* g = run->objects().back().get();
    g->getComponent<cliquequarto>()->onRelease();
    run.frames(1);
}

}  // namespace

TEST(RoomScreenButtons, EachNameOpensItsScene) {
    struct Case {
        std::string button, scene;
    };
    std::vector<Case> cases = {{"voltar1", "quarto1"}, {"menu", "menu"}, {"menu2", "menu"}};
    for (int r = 1; r <= 4; ++r)
        for (int g = 1; g <= 10; ++g)
            cases.push_back({"q" + std::to_string(r) + "b" + std::to_string(g), jogo(r, g)});
    AppRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(run.load("quarto2"));
        releaseButtonNamed(run, c.button);
        EXPECT_EQ(run.scene(), c.scene);
    }
}

TEST(RoomScreenButtons, OtherNamesAndTheMuteButtonLoadNothing) {
    AppRun run;
    for (const char* name : {"mutar", "q5b1", "q1b11", "q1b0", "Q1B1", "quar1", "voltar", ""}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(run.load("quarto3"));
        releaseButtonNamed(run, name);
        EXPECT_EQ(run.scene(), "quarto3");
    }
}

TEST(RoomScreenButtons, APressThatSlidesOffTheButtonStillOpensTheGame) {
    AppRun run;
    ASSERT_TRUE(run.load("quarto2"));
    run.frames(2);
    eng::Vec3 p = run.object("q2b5")->transform().position();
    run.press({p.x, p.y});
    run->input().pointerMove(screenOf({0, -4.6f}));  // onto the floor, off every button
    run.frames(3);
    run.release();
    EXPECT_EQ(run.scene(), "jogo2_5");
}

TEST(BackButton, EveryGameGoesBackToItsOwnRoom) {
    AppRun run;
    for (int r = 1; r <= 4; ++r)
        for (int g = 1; g <= 10; ++g) {
            SCOPED_TRACE(jogo(r, g));
            ASSERT_TRUE(run.load(jogo(r, g)));
            run.frames(1);
            botaovoltar* b = run.behaviourOn<botaovoltar>("voltar");
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(run.object("voltar")->tag(), "Back") << "Escape presses it";
            b->onRelease();
            run.frames(1);
            EXPECT_EQ(run.scene(), "quarto" + std::to_string(r));
        }
}

TEST(BackButton, OutsideAGameItDoesNothing) {
    AppRun run;
    for (const char* scene : {"quarto1", "quarto4", "menu", "splash"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(run.load(scene));
        ASSERT_TRUE(run.add(R"({"objects": [{"name": "voltar", "components": [{"type": "botaovoltar"}]}]})").empty());
        run->objects().back()->getComponent<botaovoltar>()->onRelease();
        run.frames(1);
        EXPECT_EQ(run.scene(), scene);
    }
}

TEST(MenuOperations, EachOfTheFortyFourOpensItsScene) {
    struct Case {
        std::string op, scene;
    };
    std::vector<Case> cases;
    for (int r = 1; r <= 4; ++r) cases.push_back({"quarto" + std::to_string(r), "quarto" + std::to_string(r)});
    for (int r = 1; r <= 4; ++r)
        for (int g = 1; g <= 10; ++g) cases.push_back({"quarto" + std::to_string(r) + "_" + std::to_string(g), jogo(r, g)});
    ASSERT_EQ(cases.size(), 44u);
    AppRun run;
    ASSERT_TRUE(run.load("quarto1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_TRUE(menu::temOperacao(c.op));
        menu* m = run.behaviourOn<menu>("interface");  // rooms and games all carry one
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->chamar(c.op));
        run.frames(1);
        EXPECT_EQ(run.scene(), c.scene);
    }
}

TEST(MenuOperations, NamedOperationsAreTheOnesTheirNamesSay) {
    AppRun run;
    ASSERT_TRUE(run.load("quarto1"));
    menu* m = run.behaviourOn<menu>("interface");
    m->quarto2_7();
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo2_7");
    run.behaviourOn<menu>("interface")->quarto4_10();
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo4_10");
    for (const char* bad : {"quarto0", "quarto5", "quarto1_0", "quarto1_11", "quarto", "voltar_quarto", ""})
        EXPECT_FALSE(menu::temOperacao(bad)) << bad;
    EXPECT_FALSE(run.behaviourOn<menu>("interface")->chamar("quarto5"));
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo4_10");
}

TEST(HomeButton, VoltarQuartoGoesToTheMenuNotToTheRoom) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo3_4"));
    botoes_jg1* b = run.behaviourOn<botoes_jg1>("interface");
    ASSERT_NE(b, nullptr);
    b->voltar_quarto();
    run.frames(1);
    EXPECT_EQ(run.scene(), "menu");
    EXPECT_TRUE(botoes_jg1::temOperacao("voltar_quarto"));
    EXPECT_FALSE(botoes_jg1::temOperacao("quarto1"));
}

TEST(InterfaceButton, ALetGoOverTheButtonCallsItsOperation) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo2_9"));
    run.frames(1);
    run.tapObject("seguinte");
    EXPECT_EQ(run.scene(), "jogo2_10");
    run.frames(1);
    run.tapObject("seguinte");
    EXPECT_EQ(run.scene(), "jogo2_1") << "the tenth toy leads to the first";
    run.frames(1);
    run.tapObject("casa");
    EXPECT_EQ(run.scene(), "menu");
}

TEST(InterfaceButton, SlidingOffBeforeLettingGoDoesNothing) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo1_4"));
    run.frames(1);
    eng::Vec3 p = run.object("seguinte")->transform().position();
    run.press({p.x, p.y});
    run->input().pointerMove(screenOf({0, 0}));
    run.frames(2);
    run.release();
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo1_4");
}

// A finger the system takes back, or the screen lost (a call comes in), was never lifted: the
// next-game button stays where it is, whichever way the press is canceled.
TEST(InterfaceButton, ACanceledPressDoesNothing) {
    for (bool screenLost : {false, true}) {
        AppRun run;
        ASSERT_TRUE(run.load("jogo1_4"));
        run.frames(1);
        eng::Vec3 p = run.object("seguinte")->transform().position();
        run.fingerDown(3, {p.x, p.y});
        run.frames(2);
        if (screenLost) run->input().cancelAll();
        else run->input().touchCancel(3);
        run.frames(2);
        EXPECT_EQ(run.scene(), "jogo1_4") << (screenLost ? "screen lost" : "finger canceled");
    }
}

TEST(InterfaceButton, WiringFaultsAreNamed) {
    AppRun run;
    ASSERT_TRUE(run.add(R"({"objects": [
        {"name": "nav", "components": [{"type": "menu"}]},
        {"name": "vazio"},
        {"name": "a", "components": [{"type": "botaoacao", "alvo": "nav", "acao": "quarto3_3"}]},
        {"name": "b", "components": [{"type": "botaoacao", "alvo": "nav", "acao": "voltar_quarto"}]},
        {"name": "c", "components": [{"type": "botaoacao", "alvo": "vazio", "acao": "quarto1"}]},
        {"name": "d", "components": [{"type": "botaoacao", "acao": "quarto1"}]}]})").empty());
    EXPECT_EQ(run.behaviourOn<botaoacao>("a")->problema(), "");
    EXPECT_NE(run.behaviourOn<botaoacao>("b")->problema().find("no operation \"voltar_quarto\""), std::string::npos);
    EXPECT_NE(run.behaviourOn<botaoacao>("c")->problema().find("\"vazio\""), std::string::npos);
    EXPECT_NE(run.behaviourOn<botaoacao>("d")->problema().find("names no object"), std::string::npos);
    EXPECT_FALSE(run.behaviourOn<botaoacao>("d")->executar());
    EXPECT_TRUE(run.behaviourOn<botaoacao>("a")->executar());
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo3_3");
}

// Real taps, not calls: a tile, arrow or button covered by anything else is dead for the child.
TEST(ShellRooms, EveryGameTileTappedOnEveryScreenOpensItsGame) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (int r = 1; r <= 4; ++r)
            for (int g = 1; g <= 10; ++g) {
                SCOPED_TRACE(s.name() + " q" + num(r) + "b" + num(g));
                ASSERT_TRUE(run.load("quarto" + num(r)));
                run.frames(2);
                run.tapObject("q" + num(r) + "b" + num(g));
                EXPECT_EQ(run.scene(), "jogo" + num(r) + "_" + num(g));
            }
    }
}

TEST(ShellRooms, MuteHomeAndRoomArrowsTappedOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (int r = 1; r <= 4; ++r) {
            SCOPED_TRACE(s.name() + " quarto" + num(r));
            const std::string room = "quarto" + num(r);
            ASSERT_TRUE(run.load(room));
            run->settings().setInt("mutar", 0);
            run.frames(2);
            run.tapObject("mutar");
            EXPECT_EQ(run->settings().getInt("mutar"), 1);
            EXPECT_EQ(run.scene(), room);
            run.frames(1);
            run.tapObject("menu");
            EXPECT_EQ(run.scene(), "menu");
            if (r > 1) {
                ASSERT_TRUE(run.load(room));
                run.frames(2);
                run.tapObject("quarto_anterior");
                EXPECT_EQ(run.scene(), "quarto" + num(r - 1));
            }
            if (r < 4) {
                ASSERT_TRUE(run.load(room));
                run.frames(2);
                run.tapObject("quarto_seguinte");
                EXPECT_EQ(run.scene(), "quarto" + num(r + 1));
            }
        }
    }
}

TEST(ShellGames, BackNextAndHomeTappedInEveryGameOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (int r = 1; r <= 4; ++r)
            for (int g = 1; g <= 10; ++g) {
                const std::string game = "jogo" + num(r) + "_" + num(g);
                SCOPED_TRACE(s.name() + " " + game);
                ASSERT_TRUE(run.load(game));
                run.frames(2);
                run.tapObject("voltar");
                EXPECT_EQ(run.scene(), "quarto" + num(r));
                ASSERT_TRUE(run.load(game));
                run.frames(2);
                run.tapObject("seguinte");
                EXPECT_EQ(run.scene(), "jogo" + num(r) + "_" + num(g % 10 + 1));
                ASSERT_TRUE(run.load(game));
                run.frames(2);
                run.tapObject("casa");
                EXPECT_EQ(run.scene(), "menu");
            }
    }
}
