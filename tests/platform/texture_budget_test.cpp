// Touring many scenes must not keep every picture twice in memory, nor every texture forever.
#include <stb_image_write.h>

#include <fstream>

#include "harness.h"
#include "platform/render/image.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"

using namespace eng;
using testing_support::TempDir;

namespace {
// A 1024 x 1024 picture of one colour (4 MB of pixels once decoded).
std::unique_ptr<Image> bigPicture(const TempDir& dir, int i) {
    std::vector<uint8_t> px(1024u * 1024u * 4u);
    for (std::size_t k = 0; k < px.size(); k += 4) {
        px[k] = static_cast<uint8_t>(i * 10);
        px[k + 1] = 200;
        px[k + 2] = 50;
        px[k + 3] = 255;
    }
    std::string file = (dir.path() / ("big" + std::to_string(i) + ".png")).string();
    EXPECT_TRUE(stbi_write_png(file.c_str(), 1024, 1024, 4, px.data(), 1024 * 4));
    std::string err;
    auto img = loadImage(file, "big" + std::to_string(i), err);
    EXPECT_NE(img, nullptr) << err;
    return img;
}
}  // namespace

TEST(TextureBudget, PicturesFromFilesStayWithinTheBudgetAndComeBackWhenDrawnAgain) {
    TempDir dir;
    std::vector<std::unique_ptr<Image>> pics;
    for (int i = 0; i < 16; ++i) pics.push_back(bigPicture(dir, i));  // 64 MB of textures in all
    auto target = RenderTarget::offscreen(64, 64);
    ASSERT_NE(target, nullptr);
    for (auto& p : pics) {  // one picture a frame, as scene after scene is visited
        target->clear(Color::black());
        target->drawImage(*p, {32, 32}, {64, 64}, 0, false, Color::white());
        target->present();
        EXPECT_TRUE(p->rgba.empty()) << "the texture holds the picture; the decoded copy is let go";
        EXPECT_LE(target->textureBytes(), target->textureBudget());
    }
    // The first picture's texture went long ago: drawing it again reads the file again.
    target->clear(Color::black());
    target->drawImage(*pics[0], {32, 32}, {64, 64}, 0, false, Color::white());
    std::string err;
    auto px = target->readPixels(err);
    ASSERT_FALSE(px.empty()) << err;
    EXPECT_EQ(px[(32 * 64 + 32) * 4 + 1], 200);
    EXPECT_EQ(px[(32 * 64 + 32) * 4 + 0], 0);
}

// A new scene's first frame keeps the textures it draws and lets go of the others, before it
// makes its own (the two scenes' never add up); those come back, the same picture, when drawn
// again.
TEST(TextureBudget, ANewSceneKeepsTheTexturesItDrawsAndLetsGoOfTheRest) {
    TempDir dir;
    std::vector<std::unique_ptr<Image>> pics;
    for (int i = 0; i < 3; ++i) pics.push_back(bigPicture(dir, i));
    const std::size_t one = 64u * 64u * 4u;  // each is drawn at 64 px, the size its texture is made at
    auto target = RenderTarget::offscreen(64, 64);
    ASSERT_NE(target, nullptr);
    std::size_t beforeDrawing = 0;
    auto frame = [&](std::uint64_t scene, std::initializer_list<int> drawn, std::initializer_list<int> told) {
        std::vector<const Image*> drawing;
        for (int i : told) drawing.push_back(pics[std::size_t(i)].get());
        target->setScene(scene, drawing);
        beforeDrawing = target->textureBytes();
        target->clear(Color::black());
        for (int i : drawn) target->drawImage(*pics[std::size_t(i)], {32, 32}, {64, 64}, 0, false, Color::white());
        target->present();
    };
    frame(1, {0, 1}, {0, 1});
    frame(1, {0}, {0});  // the same scene: nothing is let go for not being drawn in one frame
    EXPECT_EQ(target->textureBytes(), 2 * one);
    frame(2, {1, 2}, {1, 2});  // picture 1 is in both scenes
    EXPECT_EQ(beforeDrawing, one) << "picture 0 went before the new scene's first frame made picture 2";
    EXPECT_EQ(target->textureBytes(), 2 * one) << "picture 0 went, 1 stayed, 2 came";
    frame(2, {0}, {0});
    EXPECT_EQ(target->textureBytes(), 3 * one) << "drawn later in the scene, it is made again";
    std::string error;
    auto pixels = target->readPixels(error);
    ASSERT_FALSE(pixels.empty()) << error;
    EXPECT_EQ(pixels[0], 0) << "and it is the same picture (its red tells it from the others)";
    EXPECT_EQ(pixels[1], 200);
    frame(3, {1}, {1, 2});  // told of picture 2, which the frame did not draw after all
    EXPECT_EQ(beforeDrawing, 2 * one) << "picture 0 went at once";
    EXPECT_EQ(target->textureBytes(), one) << "picture 2 went once the frame was presented";
}

// At start-up the first scene's pictures decode ahead while it is read; after its first frame,
// those it did not draw are let go, and those it drew are held by their textures alone.
TEST(TextureBudget, PicturesDecodedAheadThatTheFirstFrameDidNotDrawAreLetGo) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    for (const char* name : {"shown", "hidden"}) {
        std::vector<uint8_t> px(32u * 32u * 4u, 255);
        const std::string file = (dir.path() / (std::string(name) + ".png")).string();
        ASSERT_TRUE(stbi_write_png(file.c_str(), 32, 32, 4, px.data(), 32 * 4));
    }
    std::ofstream(dir.path() / "scenes" / "first.json") << R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
        {"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "shown"}]},
        {"name": "b", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "hidden"}]}]})";
    EngineOptions options;
    options.assetDir = dir.str();
    options.virtualAudio = true;
    Engine e(options);
    e.setScreenSize(320, 240);
    e.assets().setDecodeAhead(true);
    ASSERT_TRUE(e.loadSceneNow("first"));
    const Image* shown = e.assets().sprite(std::string_view("shown"));
    const Image* hidden = e.assets().sprite(std::string_view("hidden"));
    ASSERT_TRUE(shown && hidden);
    EXPECT_NE(hidden->ahead, nullptr) << "decoding while the scene is read";
    auto target = RenderTarget::offscreen(320, 240);
    ASSERT_NE(target, nullptr);
    e.frame(1.0 / 60.0);
    renderScene(e, *target);
    target->present();
    e.assets().setDecodeAhead(false);
    EXPECT_EQ(target->texturesOf(*shown), 1u);
    EXPECT_TRUE(shown->rgba.empty() && !shown->ahead) << "its texture holds it";
    EXPECT_TRUE(hidden->rgba.empty() && !hidden->ahead) << "not drawn: let go";
}

// A picture covers as many pixels as the screen gives it: a larger screen holds as many pictures
// in textures as the default one does, and the default one keeps its 40 MB.
TEST(TextureBudget, FollowsTheScreensArea) {
    constexpr std::size_t kMb = 1u << 20;
    struct Case {
        int w, h;
        std::size_t budget;
    } cases[] = {{64, 64, 40 * kMb},    {1280, 720, 40 * kMb},   {720, 1280, 40 * kMb},
                 {1920, 1080, 90 * kMb}, {2560, 1440, 160 * kMb}, {3840, 2160, 360 * kMb}};
    for (const Case& c : cases) {
        EXPECT_EQ(RenderTarget::textureBudgetFor(c.w, c.h), c.budget) << c.w << "x" << c.h;
        auto target = RenderTarget::offscreen(c.w, c.h);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->textureBudget(), c.budget) << c.w << "x" << c.h;
    }
}

// A backdrop filling a 4K screen (33 MB of texture, more than half of the default budget) is
// prepared once at the screen's size like any other picture, not scaled again every frame.
TEST(TextureBudget, AFullScreenBackdropIsPreparedAt4K) {
    constexpr int W = 3840, H = 2160;
    Image img;
    img.path = "backdrop";
    img.width = 1280;
    img.height = 720;
    img.rgba.resize(std::size_t(1280) * 720 * 4);
    for (std::size_t k = 0; k < img.rgba.size(); k += 4) {
        img.rgba[k] = 30;
        img.rgba[k + 1] = 160;
        img.rgba[k + 2] = 90;
        img.rgba[k + 3] = 255;
    }
    auto target = RenderTarget::offscreen(W, H);
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < 2; ++i) {
        target->clear(Color::black());
        target->drawImage(img, {W / 2.f, H / 2.f}, {float(W), float(H)}, 0, false, Color::white());
        target->present();
    }
    EXPECT_EQ(target->texturesOf(img), 1u);
    EXPECT_EQ(target->textureBytes(), std::size_t(W) * H * 4) << "one texture, at the screen's size";
    std::string err;
    auto px = target->readPixels(err);
    ASSERT_FALSE(px.empty()) << err;
    const std::size_t corner = (std::size_t(H - 1) * W + (W - 1)) * 4;
    EXPECT_EQ(px[corner], 30);
    EXPECT_EQ(px[corner + 1], 160);
    EXPECT_EQ(px[corner + 2], 90);
}
