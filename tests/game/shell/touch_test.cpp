// Finger markers: one marker per finger down, named after its finger, under the finger, gone
// when it lifts (or is canceled).
#include <algorithm>

#include "shell/fingers/jogo2_10toque.h"
#include "shell/fingers/jogo3_1.h"
#include "game_test.h"

using namespace gametest;

namespace {

// The fingers that the scene's marker class follows, whichever of the two it is.
std::vector<touchLocation>& touchesOf(AppRun& run) {
    // Tries one marker class and falls back on the other, so the scene's Main Camera must carry
    // one of the two. The result refers to the behaviour's own list, not a copy, and is valid only
    // while that scene stays loaded.
    eng::GameObject* cam = run.object("Main Camera");
    if (auto* a = cam->getComponent<jogo2_10toque>()) return a->touches;
    return cam->getComponent<jogo3_1>()->touches;
}

// Both marker classes behave alike; the tests run on the real scenes of both.
class Markers : public GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Each test starts with the scene loaded and one frame run, before any finger touches.
    void SetUp() override {
        ASSERT_TRUE(run.load(GetParam()));
        run.frames(1);
    }
    // Asked for anew at each use, so no test holds a reference across a change of scene.
    std::vector<touchLocation>& touches() { return touchesOf(run); }
    // Markers in the scene (not yet destroyed), in creation order.
    std::vector<eng::GameObject*> markers() {
        std::vector<eng::GameObject*> out;
        for (auto& o : run->objects())
            if (o->inScene() && !o->markedForDestroy() && o->name().rfind("Touch", 0) == 0) out.push_back(o.get());
        return out;
    }
    // Null when no live marker has that name, which the tests also use to check that a marker is
    // gone.
    eng::GameObject* marker(const std::string& name) {
        for (eng::GameObject* g : markers())
            if (g->name() == name) return g;
        return nullptr;
    }
    // Counts whole lines that match exactly, so a line with extra text does not add to the count.
    std::size_t logCount(const std::string& line) {
        const auto& l = run->log().lines();
        return static_cast<std::size_t>(std::count(l.begin(), l.end(), line));
    }
    // Compares in world units. The depth is checked as well, since the marker must lie at 0 and
    // not at the camera's depth.
    static void expectAt(eng::GameObject* g, eng::Vec2 w) {
        ASSERT_NE(g, nullptr);
        eng::Vec3 p = g->transform().position();
        EXPECT_NEAR(p.x, w.x, 1e-3f);
        EXPECT_NEAR(p.y, w.y, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 0.f);
    }
};

}  // namespace

TEST_P(Markers, OneFingerDownMovedRestingAndLifted) {
    run.fingerDown(11, {1, 1});
    run.frames(1);
    ASSERT_EQ(markers().size(), 1u);
    expectAt(marker("Touch0"), {1, 1});
    ASSERT_EQ(touches().size(), 1u);
    // The finger was put down as 11, yet its touch id is 0: ids are given out from the lowest free
    // one, and the marker's name follows the touch id.
    EXPECT_EQ(touches()[0].touchId, 0);
    EXPECT_EQ(touches()[0].circle.get(), marker("Touch0"));
    EXPECT_EQ(logCount("touch began"), 1u);

    run.fingerMove(11, {-2.5f, 0.5f});
    run.frames(1);
    expectAt(marker("Touch0"), {-2.5f, 0.5f});
    EXPECT_EQ(logCount("touch is moving"), 1u);

    // The length of the whole log is kept, so that any line at all during the rest is noticed, not
    // just the known messages.
    std::size_t lines = run->log().lines().size();
    run.frames(5);  // resting: stationary
    EXPECT_EQ(run->log().lines().size(), lines) << "a resting finger writes nothing";
    expectAt(marker("Touch0"), {-2.5f, 0.5f});

    run.fingerUp(11);
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(logCount("touch ended"), 1u);
}

TEST_P(Markers, TwoFingersInTheOrderTheyTouchedLiftingTheFirstLeavesTheSecond) {
    run.fingerDown(1, {-3, 0});
    run.fingerDown(2, {3, 1});
    run.frames(2);  // a frame takes one down per finger: both are in
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].touchId, 0);
    EXPECT_EQ(touches()[1].touchId, 1);
    expectAt(marker("Touch0"), {-3, 0});
    expectAt(marker("Touch1"), {3, 1});
    // Kept to show below that the second finger still has the very same object, not a new one
    // under the old name.
    eng::GameObject* second = marker("Touch1");

    run.fingerUp(1);
    run.frames(1);
    ASSERT_EQ(touches().size(), 1u);
    // Removing the first record moves the second to index 0, but its id stays 1. An index into the
    // list is therefore not a touch id.
    EXPECT_EQ(touches()[0].touchId, 1);
    EXPECT_EQ(touches()[0].circle.get(), second);
    EXPECT_EQ(marker("Touch0"), nullptr);
    expectAt(marker("Touch1"), {3, 1});
}

TEST_P(Markers, ThreeFingersAndAFingerIdThatComesBack) {
    run.fingerDown(1, {-4, 0});
    run.fingerDown(2, {0, 0});
    run.fingerDown(3, {4, 0});
    run.frames(1);
    ASSERT_EQ(markers().size(), 3u);
    run.fingerUp(2);  // the middle one
    run.frames(1);
    ASSERT_EQ(markers().size(), 2u);
    EXPECT_EQ(marker("Touch1"), nullptr);
    run.fingerDown(4, {0, -2});  // the lowest free id, 1, comes back
    run.frames(1);
    ASSERT_EQ(markers().size(), 3u);
    expectAt(marker("Touch1"), {0, -2});
    ASSERT_EQ(touches().size(), 3u);
    // The ids now read 0, 2, 1 in list order.
    EXPECT_EQ(touches()[2].touchId, 1) << "appended: the order is the order of touch-down";
    run.fingerMove(4, {1, -2});
    run.frames(1);
    expectAt(marker("Touch1"), {1, -2});
    expectAt(marker("Touch0"), {-4, 0});
    expectAt(marker("Touch2"), {4, 0});
    // All three lift before the next frame, so several records must leave the list in one update
    // without one being skipped.
    run.fingerUp(1);
    run.fingerUp(3);
    run.fingerUp(4);
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
}

TEST_P(Markers, ACanceledTouchEndsLikeALiftedOne) {
    run.fingerDown(1, {-1, 0});
    run.fingerDown(2, {1, 0});
    run.frames(1);
    ASSERT_EQ(markers().size(), 2u);
    run->input().cancelAll();
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
    // One line for each of the two fingers, the same message that a lifted finger writes.
    EXPECT_EQ(logCount("touch ended"), 2u);
    run.fingerDown(3, {2, 2});  // and the same finger id starts afresh
    run.frames(1);
    ASSERT_EQ(touches().size(), 1u);
    expectAt(touches()[0].circle.get(), {2, 2});
}

TEST_P(Markers, TheMarkerLiesAtZeroWhateverTheCamerasDepth) {
    // The scenes place this camera at -10. Another depth shows that the marker's position does not
    // depend on that number.
    run.object("Main Camera")->transform().setPosition({0, 0, -25});
    run.fingerDown(1, {2, -1});
    run.frames(1);
    expectAt(marker("Touch0"), {2, -1});
}

TEST_P(Markers, AFingerThatCameFromAnotherSceneIsSkipped) {
    ASSERT_TRUE(run.load("quarto1"));
    // The finger lands while the room is loaded, so the marker scene never sees it begin. Its
    // later move and lift carry an id without a record, and they must be ignored rather than
    // create or look up a marker.
    run.fingerDown(1, {0, -4.5f});
    run.frames(1);
    run->loadScene(GetParam());
    run.frames(1);
    run.fingerMove(1, {1, -4.5f});
    run.frames(1);
    run.fingerUp(1);
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(logCount("touch began"), 0u);
}

TEST_P(Markers, TheMarkerCarriesATriggerThatTheGamesCanFeel) {
    run.fingerDown(1, {0, 0});
    run.frames(1);
    eng::GameObject* m = marker("Touch0");
    ASSERT_NE(m, nullptr);
    auto* col = m->getComponent<eng::Collider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger());
    auto* body = m->getComponent<eng::Rigidbody2D>();
    ASSERT_NE(body, nullptr) << "a pair reports only with a dynamic body";
    EXPECT_FALSE(body->isKinematic());
    // The body has to be dynamic, so gravity is switched off instead; otherwise the marker would
    // fall away from a resting finger. The frames below check that it stays put.
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.f);
    run.frames(30);
    expectAt(marker("Touch0"), {0, 0});
}

// Each TEST_P above runs once for each of these scenes, one for each marker class.
INSTANTIATE_TEST_SUITE_P(Scenes, Markers, ::testing::Values("jogo2_10", "jogo3_1"));

TEST(ShellTouch, MarkerIsUnderTheFingerOnEveryScreen) {
    for (const char* scene : {"jogo2_10", "jogo3_1"})
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(scene) + " " + s.name());
            AppRun run;
            run.setScreen(s);
            ASSERT_TRUE(run.load(scene));
            run.frames(1);
            // The fractions differ and neither is a half, so a swapped or mirrored axis would
            // show: a screen of 1920 by 1080 gives the pixel (1536, 324). The touch goes in as
            // pixels, and worldOf gives the point to expect.
            eng::Vec2 px{s.w * 0.8f, s.h * 0.3f};
            run->input().touchDown(5, px);
            run.frames(1);
            eng::GameObject* m = run.find("Touch0");
            ASSERT_NE(m, nullptr);
            eng::Vec2 w = worldOf(px);
            EXPECT_NEAR(m->transform().position().x, w.x, 1e-3f);
            EXPECT_NEAR(m->transform().position().y, w.y, 1e-3f);
            run->input().touchUp(5);
            run.frames(1);
        }
}

// One finger lifts as another lands, in the same frame: the new finger may get the old id, so
// the old record must go and the new one stay, with its marker under the new finger.
TEST(ShellTouch, ALiftAndANewFingerInTheSameFrame) {
    for (const char* scene : {"jogo2_10", "jogo3_1"}) {
        SCOPED_TRACE(scene);
        AppRun run;
        ASSERT_TRUE(run.load(scene));
        run.frames(1);
        auto touches = [&]() -> std::vector<touchLocation>& { return touchesOf(run); };
        run.fingerDown(1, {-2, 0});
        run.frames(1);
        ASSERT_EQ(touches().size(), 1u);
        // A weak reference reads empty once its object is destroyed; a raw address could be
        // handed to the new marker.
        eng::Ref<eng::GameObject> first = touches()[0].circle;
        // The reference must be alive here, or the check that it is empty further down would pass
        // without proving anything.
        ASSERT_TRUE(first);
        run.fingerUp(1);
        // No frame runs between the lift and the new touch, which is what puts them both in the
        // same one.
        run.fingerDown(2, {2, 1});
        run.frames(2);
        EXPECT_FALSE(first) << "the lifted finger's marker is gone";
        ASSERT_EQ(touches().size(), 1u);
        eng::GameObject* m = touches()[0].circle.get();
        ASSERT_NE(m, nullptr);
        // The test does not fix which id the new finger gets; it asks that the marker's name agree
        // with the id in the record.
        EXPECT_EQ(m->name(), "Touch" + num(touches()[0].touchId));
        EXPECT_NEAR(m->transform().position().x, 2.f, 1e-3f);
        EXPECT_NEAR(m->transform().position().y, 1.f, 1e-3f);
        run.fingerUp(2);
        run.frames(2);
        EXPECT_TRUE(touches().empty());
        // Unlike markers(), this loop does not pass over objects marked for destruction, so the
        // marker must have really left the scene by now.
        for (auto& o : run->objects())
            EXPECT_FALSE(o->inScene() && o->name().rfind("Touch", 0) == 0) << o->name();
    }
}
