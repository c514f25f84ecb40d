// Screen bounds and the camera lookup.
#include "shell/screen/camera.h"
#include "shell/screen/limitetela.h"
#include "game_test.h"

using namespace gametest;

namespace {

// A perspective camera at z = -10 whose screen corner, taken at its own depth, lands mirrored
// at (-8, -5) on a 1600 x 1000 screen: tan(fov / 2) = 0.5.
const char* kScene = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "limite", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": false, "fieldOfView": 53.130102}]},
    {"name": "peca", "position": [0, 0, 3], "scale": [0.5, 0.25], "components": [
        {"type": "SpriteRenderer", "sprite": "disco"}, {"type": "limitetela", "MainCamera": "limite"}]}]})";

}  // namespace

// The expected numbers follow from the scene: 10 units of depth times tan 0.5 give a half height
// of 5, and the 1600 x 1000 ratio of 1.6 makes the half width 5 x 1.6 = 8. The half sizes carry
// the object's own scale, so 1 and 0.5 differ only because x is scaled by 0.5 and y by 0.25.
TEST(ScreenBounds, StartTakesTheMirroredCornerAndTheSpritesHalfSize) {
    AppRun run;
    run.setScreen(1600, 1000);
    // The screen size goes in before the first frame, because the corner is worked out on start
    // from the ratio in force then.
    ASSERT_TRUE(run.add(kScene).empty());
    run.frames(1);
    limitetela* l = run.behaviourOn<limitetela>("peca");
    EXPECT_NEAR(l->screenBounds.x, -8.f, 1e-3f);
    EXPECT_NEAR(l->screenBounds.y, -5.f, 1e-3f);
    EXPECT_NEAR(l->objectWidth, 1.f, 1e-4f);
    EXPECT_NEAR(l->objectHeight, 0.5f, 1e-4f);
}

TEST(ScreenBounds, ClampsAfterEveryFrameAndNeverTouchesZ) {
    struct Case {
        eng::Vec2 moved, expected;
    };
    // The limits are the corner less the half size: 8 - 1 = 7 across and 5 - 0.5 = 4.5 up. A point
    // exactly on the limit stays, and the last case is cut on both axes at once.
    const Case cases[] = {{{9, 0}, {7, 0}},       {{-9.5f, 0}, {-7, 0}},   {{0, 6}, {0, 4.5f}},   {{0, -6}, {0, -4.5f}},
                          {{1, 2}, {1, 2}},       {{7, 4.5f}, {7, 4.5f}},  {{20, -20}, {7, -4.5f}}};
    AppRun run;
    run.setScreen(1600, 1000);
    ASSERT_TRUE(run.add(kScene).empty());
    run.frames(1);
    eng::Transform& t = run.object("peca")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved.x << ", " << c.moved.y);
        t.setPosition({c.moved.x, c.moved.y, 3});
        run.frames(1);
        eng::Vec3 p = t.position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 3.f);
    }
}

TEST(ScreenBounds, TheValuesAreTakenOnceOnStart) {
    AppRun run;
    run.setScreen(1600, 1000);
    ASSERT_TRUE(run.add(kScene).empty());
    run.frames(1);
    // Values read afresh would give a corner of 5 x 0.8 = 4 and a half width of 4, leaving no room
    // at all; stopping at 7 shows that the old 8 and 1 are still used.
    run.setScreen(800, 1000);
    run.object("peca")->transform().setLocalScale({2, 2, 1});
    run.object("peca")->transform().setPosition({9, 0, 0});
    run.frames(1);
    EXPECT_NEAR(run.object("peca")->transform().position().x, 7.f, 1e-4f);
}

TEST(CameraLookup, FindsTheMainCameraAndSurvivesASceneWithout) {
    AppRun run;
    ASSERT_TRUE(run.load("quarto2"));
    run.frames(1);
    camera* c = run.behaviourOn<camera>("Main Camera");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cam.get(), run.object("Main Camera")->getComponent<eng::Camera>());

    // The only object here is called "olho", so there is no "Main Camera" to find and the field
    // has to stay empty.
    AppRun bare;
    ASSERT_TRUE(bare.add(R"({"objects": [{"name": "olho", "components": [{"type": "camera"}]}]})").empty());
    bare.frames(2);  // the fault is reported, the game goes on
    EXPECT_FALSE(bare.behaviourOn<camera>("olho")->cam);
}
