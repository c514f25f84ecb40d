// What a screenshot of a scene shows: drawing order, tint, flip, visibility, UI over the world.
#include "harness.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class SceneRenderTest : public EngineTest {
protected:
    // 400 x 300 pixels, orthographic half-height 5: 30 px per world unit, origin at the centre.
    void SetUp() override {
        ASSERT_TRUE(e().loadSceneNow("drawing"));
        target = RenderTarget::offscreen(400, 300);
        ASSERT_NE(target, nullptr);
        renderScene(e(), *target);
        std::string err;
        pixels = target->readPixels(err);
        ASSERT_EQ(pixels.size(), 400u * 300u * 4u) << err;
    }
    Color at(float wx, float wy) {
        int x = static_cast<int>(200 + wx * 30), y = static_cast<int>(150 + wy * 30);
        std::size_t i = (static_cast<std::size_t>(299 - y) * 400 + static_cast<std::size_t>(x)) * 4;
        return Color::rgba8(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    }
    std::unique_ptr<RenderTarget> target;
    std::vector<uint8_t> pixels;
};

void expectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.02) << what;
    EXPECT_NEAR(got.g, want.g, 0.02) << what;
    EXPECT_NEAR(got.b, want.b, 0.02) << what;
}

}  // namespace

TEST_F(SceneRenderTest, ChosenPixelsShowTheRightThing) {
    struct Case {
        const char* what;
        float x, y;
        Color want;
    };
    const Case cases[] = {
        {"higher sorting order on top", -4, 0, {0, 1, 0}},
        {"nearer in z on top at the same order", -2, 0, {1, 1, 0}},
        {"left half of the picture on the left", -0.5f, 0, {1, 0, 0}},
        {"right half on the right", 0.5f, 0, {0, 0, 1}},
        {"flipped: left half shows the right", -0.5f, 2, {0, 0, 1}},
        {"flipped: right half shows the left", 0.5f, 2, {1, 0, 0}},
        {"an invisible sprite is not drawn", 3, 0, {0, 0, 0}},
        {"UI over a world sprite of any order", 3, 2, {0, 1, 1}},
        {"a line renderer draws its width", 1, -3, {1, 0, 1}},
        {"and not beyond it", 1, -3.5f, {0, 0, 0}},
        {"background where nothing is", 5, -1.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) expectColor(at(c.x, c.y), c.want, c.what);
}

TEST_F(SceneRenderTest, AWiderScreenSeesTheSamePlayAreaWithMinHalfWidth) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->minHalfWidth = 8;
    // 4:3: the half-width would be 6.67 at half-height 5, so the view widens to 8 wide and 6 high.
    e().setScreenSize(400, 300);
    EXPECT_NEAR(cam->halfHeight(), 6, 1e-5);
    EXPECT_NEAR(cam->screenToWorld({400, 150, 0}).x, 8, 1e-4);
    // 16:9 already sees 8.9 units to each side: the height decides.
    e().setScreenSize(1600, 900);
    EXPECT_NEAR(cam->halfHeight(), 5, 1e-5);
}
