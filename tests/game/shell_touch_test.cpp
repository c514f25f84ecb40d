// Finger markers: one marker per finger down, named after its finger, under the finger, gone
// when it lifts (or is canceled).
#include <algorithm>

#include "shell/jogo2_10toque.h"
#include "shell/jogo3_1.h"
#include "shell_harness.h"

using shelltest::AppRun;

namespace {

// Both marker classes behave alike; the tests run on the real scenes of both.
class Markers : public ::testing::TestWithParam<const char*> {
protected:
    // A fatal assertion here keeps the test body from running on a scene that did not load. The
    // one frame lets the scene run once before a finger arrives.
    void SetUp() override {
        ASSERT_TRUE(run.load(GetParam()));
        run.frames(1);
    }
    // Main Camera must carry one of the two marker classes, since the second lookup is used
    // without a null check. The result is the component's own list, not a copy, so each call shows
    // what the last frame left in it.
    std::vector<touchLocation>& touches() {
        eng::GameObject* cam = run.find("Main Camera");
        if (auto* a = cam->getComponent<jogo2_10toque>()) return a->touches;
        return cam->getComponent<jogo3_1>()->touches;
    }
    // Markers in the scene (not yet destroyed), in creation order.
    std::vector<eng::GameObject*> markers() {
        std::vector<eng::GameObject*> out;
        // rfind with position 0 matches only at the start of the name, so any object whose name
        // begins with "Touch" counts as a marker.
        for (auto& o : run->objects())
            if (o->inScene() && !o->markedForDestroy() && o->name().rfind("Touch", 0) == 0) out.push_back(o.get());
        return out;
    }
    eng::GameObject* marker(const std::string& name) {
        for (eng::GameObject* g : markers())
            if (g->name() == name) return g;
        return nullptr;
    }
    // The world point becomes a screen point through the main camera as it stands at this call, so
    // move the camera or change scene first.
    void down(int key, eng::Vec2 w) { run->input().touchDown(key, AppRun::screenOf(w)); }
    void move(int key, eng::Vec2 w) { run->input().touchMove(key, AppRun::screenOf(w)); }
    void up(int key) { run->input().touchUp(key); }
    // Counts whole-line matches over the log so far, so the expected numbers are running totals,
    // not counts per frame.
    std::size_t logCount(const std::string& line) {
        const auto& l = run->log().lines();
        return static_cast<std::size_t>(std::count(l.begin(), l.end(), line));
    }
    static void expectAt(eng::GameObject* g, eng::Vec2 w) {
        // A fatal failure leaves only this helper; the calling test goes on. x and y get a
        // tolerance because the point has been to screen space and back, while z must be exactly
        // 0.
        ASSERT_NE(g, nullptr);
        eng::Vec3 p = g->transform().position();
        EXPECT_NEAR(p.x, w.x, 1e-3f);
        EXPECT_NEAR(p.y, w.y, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 0.f);
    }
    AppRun run;
};

}  // namespace

TEST_P(Markers, OneFingerDownMovedRestingAndLifted) {
    // Key 11 shows that the marker is numbered by the lowest free id, here 0, and not by the key
    // the input was given.
    down(11, {1, 1});
    run.frames(1);
    ASSERT_EQ(markers().size(), 1u);
    expectAt(marker("Touch0"), {1, 1});
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].touchId, 0);
    EXPECT_EQ(touches()[0].circle.get(), marker("Touch0"));
    EXPECT_EQ(logCount("touch began"), 1u);

    move(11, {-2.5f, 0.5f});
    run.frames(1);
    expectAt(marker("Touch0"), {-2.5f, 0.5f});
    EXPECT_EQ(logCount("touch is moving"), 1u);

    std::size_t lines = run->log().lines().size();
    run.frames(5);  // resting: stationary
    EXPECT_EQ(run->log().lines().size(), lines) << "a resting finger writes nothing";
    expectAt(marker("Touch0"), {-2.5f, 0.5f});

    up(11);
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(logCount("touch ended"), 1u);
}

TEST_P(Markers, TwoFingersInTheOrderTheyTouchedLiftingTheFirstLeavesTheSecond) {
    down(1, {-3, 0});
    down(2, {3, 1});
    run.frames(2);  // a frame takes one down per finger: both are in
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].touchId, 0);
    EXPECT_EQ(touches()[1].touchId, 1);
    expectAt(marker("Touch0"), {-3, 0});
    expectAt(marker("Touch1"), {3, 1});
    // Keeping the pointer lets the later check prove that the same object survives, not a new one
    // under the same name.
    eng::GameObject* second = marker("Touch1");

    up(1);
    run.frames(1);
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].touchId, 1);
    EXPECT_EQ(touches()[0].circle.get(), second);
    EXPECT_EQ(marker("Touch0"), nullptr);
    expectAt(marker("Touch1"), {3, 1});
}

TEST_P(Markers, ThreeFingersAndAFingerIdThatComesBack) {
    down(1, {-4, 0});
    down(2, {0, 0});
    down(3, {4, 0});
    run.frames(1);
    ASSERT_EQ(markers().size(), 3u);
    // Keys 1, 2, 3 hold ids 0, 1, 2. Lifting key 2 leaves 0, 2 in the list; key 4 then takes id 1
    // at the end, giving 0, 2, 1.
    up(2);  // the middle one
    run.frames(1);
    ASSERT_EQ(markers().size(), 2u);
    EXPECT_EQ(marker("Touch1"), nullptr);
    down(4, {0, -2});  // the lowest free id, 1, comes back
    run.frames(1);
    ASSERT_EQ(markers().size(), 3u);
    expectAt(marker("Touch1"), {0, -2});
    ASSERT_EQ(touches().size(), 3u);
    EXPECT_EQ(touches()[2].touchId, 1) << "appended: the order is the order of touch-down";
    move(4, {1, -2});
    run.frames(1);
    expectAt(marker("Touch1"), {1, -2});
    expectAt(marker("Touch0"), {-4, 0});
    expectAt(marker("Touch2"), {4, 0});
    // All three lift before a single frame, so removing one entry must not make the pass over the
    // list miss another.
    up(1);
    up(3);
    up(4);
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
}

TEST_P(Markers, ACanceledTouchEndsLikeALiftedOne) {
    down(1, {-1, 0});
    down(2, {1, 0});
    run.frames(1);
    ASSERT_EQ(markers().size(), 2u);
    run->input().cancelAll();
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(logCount("touch ended"), 2u);
    down(3, {2, 2});  // and the same finger id starts afresh
    run.frames(1);
    ASSERT_EQ(touches().size(), 1u);
    expectAt(touches()[0].circle.get(), {2, 2});
}

TEST_P(Markers, TheMarkerLiesAtZeroWhateverTheCamerasDepth) {
    // Set before the touch, because the screen point depends on the camera; a marker that took its
    // depth from the camera would fail the z check.
    run.find("Main Camera")->transform().setPosition({0, 0, -25});
    down(1, {2, -1});
    run.frames(1);
    expectAt(marker("Touch0"), {2, -1});
}

TEST_P(Markers, AFingerThatCameFromAnotherSceneIsSkipped) {
    ASSERT_TRUE(run.load("quarto1"));
    // The touch begins in the other scene, so the marker scene gets only a move and a lift for a
    // finger it has no entry for, and must ignore both.
    down(1, {0, -4.5f});
    run.frames(1);
    run->loadScene(GetParam());
    run.frames(1);
    move(1, {1, -4.5f});
    run.frames(1);
    up(1);
    run.frames(1);
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(logCount("touch began"), 0u);
}

TEST_P(Markers, TheMarkerCarriesATriggerThatTheGamesCanFeel) {
    down(1, {0, 0});
    run.frames(1);
    eng::GameObject* m = marker("Touch0");
    ASSERT_NE(m, nullptr);
    auto* col = m->getComponent<eng::Collider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger());
    auto* body = m->getComponent<eng::Rigidbody2D>();
    ASSERT_NE(body, nullptr) << "a pair reports only with a dynamic body";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.f);
    // Half a second at 60 frames per second: a body that fell or drifted would leave the tolerance
    // by then.
    run.frames(30);
    expectAt(marker("Touch0"), {0, 0});
}

// Each of the seven tests runs once per scene, fourteen in all. A scene added here needs its
// marker class known to touches().
INSTANTIATE_TEST_SUITE_P(Scenes, Markers, ::testing::Values("jogo2_10", "jogo3_1"));
