// Review of the app shell against the real scenes: what a child's finger meets, on the screens
// the game ships for.
#include <string>
#include <vector>

#include "shell/jogo2_10toque.h"
#include "shell/jogo3_1.h"
#include "shell/musica.h"
#include "shell_harness.h"

using shelltest::AppRun;

namespace {

std::string num(int n) { return std::to_string(n); }

// Width and height in pixels, as setScreenSize takes them; the touch tests also scale them to
// place a finger.
struct Screen {
    int w, h;
};
// 16:9, a 4:3 tablet, a 21:9 phone.
const Screen kScreens[] = {{1280, 720}, {1024, 768}, {2520, 1080}};

}  // namespace

// Real taps, not calls: a tile, arrow or button covered by anything else is dead for the child.
TEST(ReviewShellRooms, EveryGameTileTappedOnEveryScreenOpensItsGame) {
    for (const Screen& s : kScreens) {
        // One run serves all forty tiles of a screen. The size is set before the first load, so
        // each room is loaded under it.
        AppRun run;
        run->setScreenSize(s.w, s.h);
        for (int r = 1; r <= 4; ++r)
            for (int g = 1; g <= 10; ++g) {
                SCOPED_TRACE(num(s.w) + "x" + num(s.h) + " q" + num(r) + "b" + num(g));
                // The tap before this one left the run in a game's scene, so the room has to be
                // loaded again for each tile.
                ASSERT_TRUE(run.load("quarto" + num(r)));
                run.frames(2);
                run.tapObject("q" + num(r) + "b" + num(g));
                // Rooms, tiles and games share their numbers: q3b7, tapped in quarto3, must open
                // jogo3_7.
                EXPECT_EQ(run.scene(), "jogo" + num(r) + "_" + num(g));
            }
    }
}

TEST(ReviewShellRooms, MuteHomeAndRoomArrowsTappedOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run->setScreenSize(s.w, s.h);
        for (int r = 1; r <= 4; ++r) {
            SCOPED_TRACE(num(s.w) + "x" + num(s.h) + " quarto" + num(r));
            const std::string room = "quarto" + num(r);
            ASSERT_TRUE(run.load(room));
            // The setting outlives a load, so the tap in the room before has left 1 here. Without
            // the reset the next tap would move the cycle on from 1, and the check for 1 would
            // fail from quarto2 on.
            run->settings().setInt("mutar", 0);
            run.frames(2);
            run.tapObject("mutar");
            EXPECT_EQ(run->settings().getInt("mutar"), 1);
            EXPECT_EQ(run.scene(), room);
            run.frames(1);
            run.tapObject("menu");
            EXPECT_EQ(run.scene(), "menu");
            // The back arrow is tried from quarto2 on and the forward arrow up to quarto3. Each
            // needs its own load, as the tap before it has left the room.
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

TEST(ReviewShellGames, BackNextAndHomeTappedInEveryGameOnEveryScreen) {
    for (const Screen& s : kScreens) {
        AppRun run;
        run->setScreenSize(s.w, s.h);
        for (int r = 1; r <= 4; ++r)
            for (int g = 1; g <= 10; ++g) {
                const std::string game = "jogo" + num(r) + "_" + num(g);
                SCOPED_TRACE(num(s.w) + "x" + num(s.h) + " " + game);
                ASSERT_TRUE(run.load(game));
                run.frames(2);
                run.tapObject("voltar");
                EXPECT_EQ(run.scene(), "quarto" + num(r));
                // Each of the three buttons leaves the game, so the game is loaded afresh before
                // the next one is tapped.
                ASSERT_TRUE(run.load(game));
                run.frames(2);
                run.tapObject("seguinte");
                // The games of a room form a ring: 3 % 10 + 1 gives 4, while 10 % 10 + 1 gives 1,
                // so jogo2_10 leads to jogo2_1 and not into the next room.
                EXPECT_EQ(run.scene(), "jogo" + num(r) + "_" + num(g % 10 + 1));
                ASSERT_TRUE(run.load(game));
                run.frames(2);
                run.tapObject("casa");
                EXPECT_EQ(run.scene(), "menu");
            }
    }
}

TEST(ReviewShellMenu, AfterTheIntroEveryDecorationFallsAwayAndTheMuteButtonWorks) {
    // Declared before the run, so the folder is destroyed after the run that was given it.
    shelltest::TempDir dir;
    AppRun run(dir.str());
    ASSERT_TRUE(run.load("menu"));
    run.frames(1);
    // Without a decoration at the start the loop below would end at once and prove nothing.
    ASSERT_FALSE(run.withBehaviour("menugravidade").empty());
    // Triggers that fall through the shop windows: none may come to rest on the screen.
    int f = 0;
    for (; f < 900 && !run.withBehaviour("menugravidade").empty(); ++f) run.frames(1);
    EXPECT_TRUE(run.withBehaviour("menugravidade").empty());
    EXPECT_GT(f, 60) << "they fall, they are not dropped at once";
    ASSERT_NE(run.find("menu"), nullptr);
    ASSERT_NE(run.find("mutar"), nullptr);
    run.tapObject("mutar");
    EXPECT_EQ(run->settings().getInt("mutar"), 1);
    run.frames(1);
    // The setting changes with the tap itself; the picture is looked at one frame later.
    EXPECT_EQ(run.find("mutar")->getComponent<eng::UIImage>()->sprite()->path, "btmuteoff");
    EXPECT_FLOAT_EQ(musica::_instance->som->volume(), 0.f);
    EXPECT_EQ(run.scene(), "menu");
    EXPECT_FALSE(run->banner().shown());
}

TEST(ReviewShellTouch, MarkerIsUnderTheFingerOnEveryScreen) {
    for (const char* scene : {"jogo2_10", "jogo3_1"})
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(scene) + " " + num(s.w) + "x" + num(s.h));
            AppRun run;
            run->setScreenSize(s.w, s.h);
            ASSERT_TRUE(run.load(scene));
            run.frames(1);
            // Off the middle on both axes, at (1024, 216) on the 1280 x 720 screen, so that a
            // mirrored or unscaled axis puts the marker visibly elsewhere.
            eng::Vec2 px{s.w * 0.8f, s.h * 0.3f};
            run->input().touchDown(5, px);
            run.frames(1);
            // The finger went down as number 5, yet its marker is Touch0: the name does not carry
            // the number given to touchDown.
            eng::GameObject* m = run.find("Touch0");
            ASSERT_NE(m, nullptr);
            eng::Vec2 w = eng::Input::screenToWorld(px);
            EXPECT_NEAR(m->transform().position().x, w.x, 1e-3f);
            EXPECT_NEAR(m->transform().position().y, w.y, 1e-3f);
            run->input().touchUp(5);
            run.frames(1);
        }
}

// One finger lifts as another lands, in the same frame: the new finger may get the old id, so
// the old record must go and the new one stay, with its marker under the new finger.
TEST(ReviewShellTouch, ALiftAndANewFingerInTheSameFrame) {
    for (const char* scene : {"jogo2_10", "jogo3_1"}) {
        SCOPED_TRACE(scene);
        AppRun run;
        ASSERT_TRUE(run.load(scene));
        run.frames(1);
        eng::GameObject* cam = run.find("Main Camera");
        // The two scenes keep their touches in different components of the camera. The list is
        // returned by reference and fetched again at each call, so it shows the state after the
        // latest frame. A camera with neither component would be a null dereference.
        auto touches = [&]() -> std::vector<touchLocation>& {
            if (auto* a = cam->getComponent<jogo2_10toque>()) return a->touches;
            return cam->getComponent<jogo3_1>()->touches;
        };
        run->input().touchDown(1, AppRun::screenOf({-2, 0}));
        run.frames(1);
        ASSERT_EQ(touches().size(), 1u);
        // Kept only to compare addresses; it is not read through after the lift, when the marker
        // may be gone.
        eng::GameObject* first = touches()[0].circle.get();
        run->input().touchUp(1);
        // No frame runs between the lift and this landing, so the scene meets both in one frame.
        run->input().touchDown(2, AppRun::screenOf({2, 1}));
        run.frames(2);
        ASSERT_EQ(touches().size(), 1u);
        eng::GameObject* m = touches()[0].circle.get();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m, first);
        // The expected name is built from the record's own id, so the check holds whether or not
        // the old id was used again.
        EXPECT_EQ(m->name(), "Touch" + num(touches()[0].touchId));
        EXPECT_NEAR(m->transform().position().x, 2.f, 1e-3f);
        EXPECT_NEAR(m->transform().position().y, 1.f, 1e-3f);
        run->input().touchUp(2);
        run.frames(2);
        EXPECT_TRUE(touches().empty());
        // A marker without a record would not show in the list, so the objects themselves are
        // searched. rfind from position 0 can match only at the start of the name.
        for (auto& o : run->objects())
            EXPECT_FALSE(o->inScene() && o->name().rfind("Touch", 0) == 0) << o->name();
    }
}
