// Navigation: the menu's windows, the room screens' tiles and buttons, each game's back, next
// and home buttons, the operations bound to interface buttons, and real taps on them on every
// screen the game ships for. The rooms and games walked are the catalogue's.
#include "shell/navigation/botaoacao.h"
#include "shell/navigation/botaovoltar.h"
#include "shell/navigation/botoes_jg1.h"
#include "shell/navigation/catalogo.h"
#include "shell/navigation/cliquequarto.h"
#include "shell/navigation/menu.h"
#include "game_test.h"

using namespace gametest;

namespace {

const std::vector<catalogo::Quarto>& quartos() { return catalogo::quartos(); }

// Adds an object of that name with a cliquequarto to the running scene and lets it go.
void releaseButtonNamed(AppRun& run, const std::string& name) {
    // The list that add returns must be empty, which means the object was built without complaint.
    // ASSERT inside a void helper leaves only the helper, so on a failure the calling test still
    // goes on to compare the scene.
    ASSERT_TRUE(run.add(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "cliquequarto"}]}]})").empty());
    // Taken from the end of the list rather than by name: a room already has its own "menu" or
    // "q2b5", and a search by name could return that one instead of the object just added.
    eng::GameObject* g = run->objects().back().get();
    g->getComponent<cliquequarto>()->onRelease();
    // The release only asks for a scene; the frame gives that request time to be carried out
    // before the caller reads run.scene().
    run.frames(1);
}

}  // namespace

// The names of the buttons that lead out of a room screen, wherever a scene places them: a
// tile opens its game from any room screen, not only from its own.
TEST(RoomScreenButtons, EachNameOpensItsScene) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"voltar1", "quarto1"}, {"menu", "menu"},       {"menu2", "menu"},
                          {"q1b1", "jogo1_1"},    {"q2b5", "jogo2_5"},    {"q4b10", "jogo4_10"},
                          {"q3b7", "jogo3_7"},    {"q1b9", "jogo1_9"}};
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
    std::vector<std::string> names = {"mutar", "q1b0", "Q1B1", "q01b1", "quar1", "voltar", ""};
    // One room past the last, one game past a room's last.
    names.push_back("q" + num(static_cast<int>(quartos().size()) + 1) + "b1");
    names.push_back("q1b" + num(static_cast<int>(quartos().front().jogos.size()) + 1));
    for (const std::string& name : names) {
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
    // The position is copied before the press, in world units. The finger goes down at the centre
    // of the tile and is then moved away while still held.
    eng::Vec3 p = run.object("q2b5")->transform().position();
    run.press({p.x, p.y});
    run->input().pointerMove(screenOf({0, -4.6f}));  // onto the floor, off every button
    run.frames(3);
    run.release();
    // Room tiles act on the release wherever the finger ends up. The interface buttons follow the
    // opposite rule, tested in SlidingOffBeforeLettingGoDoesNothing, so the two kinds can't share
    // one release handler unchanged.
    EXPECT_EQ(run.scene(), "jogo2_5");
}

TEST(BackButton, OutsideAGameItDoesNothing) {
    AppRun run;
    std::vector<std::string> scenes = catalogo::cenasDosQuartos();
    scenes.insert(scenes.end(), {"menu", "splash"});
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(run.load(scene));
        ASSERT_TRUE(run.add(R"({"objects": [{"name": "voltar", "components": [{"type": "botaovoltar"}]}]})").empty());
        run->objects().back()->getComponent<botaovoltar>()->onRelease();
        run.frames(1);
        EXPECT_EQ(run.scene(), scene);
    }
}

// Every operation is bound to a button somewhere (the rooms' arrows, the games' next arrows)
// and is tapped below; these are the names the scenes must spell, and names that open nothing.
TEST(MenuOperations, NamedOperationsOpenTheScenesTheirNamesSay) {
    struct Case {
        const char* op;
        const char* scene;
    };
    const Case cases[] = {{"quarto2_7", "jogo2_7"}, {"quarto4_10", "jogo4_10"}, {"quarto1_1", "jogo1_1"},
                          {"quarto3", "quarto3"},   {"quarto1", "quarto1"}};
    AppRun run;
    ASSERT_TRUE(run.load("quarto1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        menu* m = run.behaviourOn<menu>("interface");  // rooms and games all carry one
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(menu::temOperacao(c.op));
        EXPECT_TRUE(m->chamar(c.op));
        run.frames(1);
        EXPECT_EQ(run.scene(), c.scene);
    }
    std::vector<std::string> bad = {"quarto0", "quarto1_0", "quarto", "jogo1_1", "quarto01", "voltar_quarto", ""};
    bad.push_back("quarto" + num(static_cast<int>(quartos().size()) + 1));
    bad.push_back("quarto1_" + num(static_cast<int>(quartos().front().jogos.size()) + 1));
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(menu::temOperacao(name));
        EXPECT_FALSE(run.behaviourOn<menu>("interface")->chamar(name));
        run.frames(1);
        EXPECT_EQ(run.scene(), "quarto1");
    }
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
    // The two classes keep separate sets of operations. A button that points at the wrong one of
    // them is therefore a wiring fault, which problema() can report.
    EXPECT_FALSE(botoes_jg1::temOperacao("quarto1"));
}

TEST(InterfaceButton, ALetGoOverTheButtonCallsItsOperation) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo2_9"));
    run.frames(1);
    run.tapObject("seguinte");
    // The next game is g % 10 + 1: from 9 that gives 10, and from 10 it gives 1, so the room's
    // games form a ring and never lead into another room.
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
    // The finger is still down when it moves to the centre of the world, away from the button.
    // What counts for this kind of button is where the finger is at the release, not where it went
    // down.
    run->input().pointerMove(screenOf({0, 0}));
    run.frames(2);
    run.release();
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo1_4");
}

// A finger the system takes back, or the screen lost (a call comes in), was never lifted: the
// next-game button stays where it is, whichever way the press is canceled.
TEST(InterfaceButton, ACanceledPressDoesNothing) {
    // Each way of canceling gets its own AppRun, so no finger state from the first can affect the
    // second.
    for (bool screenLost : {false, true}) {
        AppRun run;
        ASSERT_TRUE(run.load("jogo1_4"));
        run.frames(1);
        eng::Vec3 p = run.object("seguinte")->transform().position();
        // The finger is number 3 here and again in touchCancel below; the numbers must agree, or
        // the cancel would be for a finger that isn't down. cancelAll needs no number.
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
    // One correct button and three faults: "a" is wired properly, "b" asks a menu for an operation
    // it doesn't have, "c" points at an object with no component to call, and "d" names no target
    // at all.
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
    // A badly wired button refuses and returns false. This has to be checked before "a" runs,
    // because the next frame loads jogo3_3 and the added buttons go with the old scene.
    EXPECT_FALSE(run.behaviourOn<botaoacao>("d")->executar());
    EXPECT_TRUE(run.behaviourOn<botaoacao>("a")->executar());
    run.frames(1);
    EXPECT_EQ(run.scene(), "jogo3_3");
}

// Real taps, not calls: a tile, arrow or button covered by anything else is dead for the child.
TEST(ShellRooms, EveryTileOpensItsGameWhoseBackButtonReturnsToTheRoomOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (const catalogo::Quarto& q : quartos()) {
            ASSERT_TRUE(run.load(q.cena));
            for (const catalogo::Jogo& j : q.jogos) {
                SCOPED_TRACE(s.name() + " " + j.botao);
                run.frames(2);
                run.tapObject(j.botao);
                ASSERT_EQ(run.scene(), j.cena);
                run.frames(2);
                run.tapObject("voltar");
                ASSERT_EQ(run.scene(), q.cena);
            }
        }
    }
}

TEST(ShellRooms, MuteHomeAndRoomArrowsTappedOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (std::size_t i = 0; i < quartos().size(); ++i) {
            const std::string& room = quartos()[i].cena;
            SCOPED_TRACE(s.name() + " " + room);
            ASSERT_TRUE(run.load(room));
            run->settings().setInt("mutar", 0);
            run.frames(2);
            run.tapObject("mutar");
            EXPECT_EQ(run->settings().getInt("mutar"), 1);
            EXPECT_EQ(run.scene(), room);
            run.frames(1);
            run.tapObject("menu");
            EXPECT_EQ(run.scene(), "menu");
            if (i > 0) {
                ASSERT_TRUE(run.load(room));
                run.frames(2);
                run.tapObject("quarto_anterior");
                EXPECT_EQ(run.scene(), quartos()[i - 1].cena);
            }
            if (i + 1 < quartos().size()) {
                ASSERT_TRUE(run.load(room));
                run.frames(2);
                run.tapObject("quarto_seguinte");
                EXPECT_EQ(run.scene(), quartos()[i + 1].cena);
            }
        }
    }
}

// The next arrow walks a room's games in tile order and, after the last, back to the first.
TEST(ShellGames, TheNextArrowWalksTheRoomsGamesInACycleOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (const catalogo::Quarto& q : quartos()) {
            ASSERT_TRUE(run.load(q.jogos.front().cena));
            for (std::size_t k = 1; k <= q.jogos.size(); ++k) {
                SCOPED_TRACE(s.name() + " " + run.scene());
                run.frames(2);
                run.tapObject("seguinte");
                ASSERT_EQ(run.scene(), q.jogos[k % q.jogos.size()].cena);
            }
        }
    }
}

TEST(ShellGames, HomeInEveryGameGoesToTheMenuOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        for (const std::string& game : catalogo::cenasDosJogos()) {
            SCOPED_TRACE(s.name() + " " + game);
            ASSERT_TRUE(run.load(game));
            run.frames(2);
            run.tapObject("casa");
            EXPECT_EQ(run.scene(), "menu");
        }
    }
}

// In the menu proper (the intro seen), each window opens its room once its transition is over.
TEST(ShellMenu, EveryWindowTappedOnEveryScreenOpensItsRoom) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run.setScreen(s);
        run->settings().setInt("animmenu", 1);
        for (const catalogo::Quarto& q : quartos()) {
            SCOPED_TRACE(s.name() + " " + q.janela);
            ASSERT_TRUE(run.load("menu"));
            run.frames(60);  // the windows pop in
            run.tapObject(q.janela);
            EXPECT_EQ(run.scene(), "menu") << "the room waits for its transition";
            EXPECT_TRUE(run.runUntilScene(q.cena, 120));
        }
    }
}
