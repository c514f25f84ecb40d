// A new scene's texture pixels readied on worker threads before its first frame draws: the
// same pixels as made while drawing, once per picture, let go when the frame did not use them,
// and a broken picture reported as drawing it would.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/render/target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("textures_ahead_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A picture with colour in every channel and a translucent corner, so that scaling, tinting and
// blending all show in its pixels.
std::string writePicture(const TempDir& dir, const std::string& name, int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x ^ y) * 16), uint8_t(x + y < 20 ? 90 : 255)});
    const std::string file = dir / (name + ".png");
    EXPECT_TRUE(stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4));
    return file;
}

// The picture as the game has it before its first draw: its size read, its pixels not yet.
std::unique_ptr<Image> probed(const std::string& file) {
    std::string error;
    auto img = probeImage(file, "picture", error);
    EXPECT_NE(img, nullptr) << error;
    return img;
}

std::vector<uint8_t> pixels(RenderTarget& t) {
    std::string error;
    auto px = t.readPixels(error);
    EXPECT_FALSE(px.empty()) << error;
    return px;
}

struct Shown {
    const char* what;
    Vec2 centre, size;
    float angle;
    bool flipX;
    Color tint;
};

const Shown kShown[] = {
    {"at its own size", {80, 60}, {64, 48}, 0, false, Color::white()},
    {"a pixel off its own size", {80, 60}, {65, 47}, 0, false, Color::white()},
    {"shrunk", {70, 50}, {40, 30}, 0, false, Color::white()},
    {"enlarged", {80, 60}, {130, 97}, 0, false, Color::white()},
    {"tinted", {80, 60}, {50, 37}, 0, false, Color(1.f, 0.5f, 0.25f, 1.f)},
    {"tinted at its own size", {80, 60}, {64, 48}, 0, false, Color(0.3f, 0.9f, 0.6f, 1.f)},
    {"turned and enlarged", {80, 60}, {110, 82}, 30, false, Color::white()},
    {"turned and shrunk", {80, 60}, {44, 33}, -75, false, Color::white()},
    {"mirrored", {80, 60}, {-56, 42}, 0, true, Color::white()},
    {"half off the screen", {10, 10}, {90, 60}, 0, false, Color::white()},
};

TEST(TexturesAhead, ReadiedAheadTheFirstFrameIsThePixelsDrawingMakesItself) {
    TempDir dir;
    const std::string file = writePicture(dir, "toy", 64, 48);
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.what);
        DrawList list;
        auto ahead = RenderTarget::offscreen(160, 120), inFrame = RenderTarget::offscreen(160, 120);
        ASSERT_TRUE(ahead && inFrame);
        auto a = probed(file), b = probed(file);
        ASSERT_TRUE(a && b);
        // Readied ahead, as a new scene's first frame does.
        list.clear();
        list.scene = 1;
        list.picture(*a, s.centre, s.size, s.angle, s.flipX, s.tint);
        ahead->setScene(1);
        const RenderTarget::PictureShown shown{a.get(), s.centre, s.size, s.angle, s.flipX, s.tint};
        ahead->prepareTextures({&shown, 1});
        EXPECT_EQ(ahead->preparedCount(), 1u);
        list.drawOn(*ahead);
        EXPECT_EQ(ahead->preparedCount(), 0u) << "the frame took what was readied for it";
        // Made while drawing.
        list.clear();
        list.scene = 1;
        list.picture(*b, s.centre, s.size, s.angle, s.flipX, s.tint);
        inFrame->setScene(1);
        list.drawOn(*inFrame);
        EXPECT_EQ(pixels(*ahead), pixels(*inFrame));
        EXPECT_EQ(ahead->textureBytes(), inFrame->textureBytes());
    }
}

// The path a window takes: the draw list's first frame of a scene readies its pictures itself.
TEST(TexturesAhead, ANewScenesFrameDrawsThePixelsOfOneThatReadiesNothing) {
    TempDir dir;
    const std::string file = writePicture(dir, "toy", 64, 48), other = writePicture(dir, "ball", 30, 90);
    auto ahead = RenderTarget::offscreen(160, 120), inFrame = RenderTarget::offscreen(160, 120);
    ASSERT_TRUE(ahead && inFrame);
    std::vector<std::unique_ptr<Image>> pics;
    for (int k = 0; k < 4; ++k) pics.push_back(probed(k % 2 ? other : file));
    auto frame = [&](RenderTarget& t, const Image& toy, const Image& ball, uint64_t scene) {
        DrawList list;
        list.scene = scene;
        for (const Shown& s : kShown) list.picture(toy, s.centre, s.size, s.angle, s.flipX, s.tint);
        list.picture(ball, {120, 60}, {20, 60}, 10, false, Color::white());
        if (scene == 1 && &t == inFrame.get()) t.setScene(1);  // nothing readied
        list.drawOn(t);
        return pixels(t);
    };
    EXPECT_EQ(frame(*ahead, *pics[0], *pics[1], 1), frame(*inFrame, *pics[2], *pics[3], 1));
}

TEST(TexturesAhead, WhatTheFrameDidNotDrawGoesWhenItIsPresentedAndIsMadeAgainLater) {
    TempDir dir;
    const std::string file = writePicture(dir, "toy", 64, 48), other = writePicture(dir, "ball", 30, 90);
    auto t = RenderTarget::offscreen(160, 120), fresh = RenderTarget::offscreen(160, 120);
    ASSERT_TRUE(t && fresh);
    auto toy = probed(file), ball = probed(other), ballAgain = probed(other);
    const RenderTarget::PictureShown shown[] = {{toy.get(), {80, 60}, {40, 30}, 0, false, Color::white()},
                                                {ball.get(), {120, 60}, {20, 60}, 0, false, Color::white()}};
    t->setScene(1);
    t->prepareTextures(shown);
    EXPECT_EQ(t->preparedCount(), 2u);
    t->clear(Color::black());
    t->drawImage(*toy, {80, 60}, {40, 30}, 0, false, Color::white());  // the ball is not drawn after all
    t->present();
    EXPECT_EQ(t->preparedCount(), 0u);
    EXPECT_EQ(t->texturesOf(*ball), 0u);
    EXPECT_EQ(t->textureBytes(), 40u * 30u * 4u);
    // Its pixels went with what was readied; drawn later it is read again, the same.
    for (auto* target : {t.get(), fresh.get()}) {
        target->clear(Color::black());
        target->drawImage(target == t.get() ? *ball : *ballAgain, {120, 60}, {20, 60}, 0, false, Color::white());
    }
    EXPECT_EQ(pixels(*t), pixels(*fresh));
}

// As drawing makes them: a picture's first size, and its own size untinted (drawn so besides),
// from one decode; not another size, nor its own tinted, nor what is off the screen.
TEST(TexturesAhead, APictureIsReadiedAtItsFirstSizeAndItsOwnAndNotWhenItHoldsATexture) {
    TempDir dir;
    const std::string file = writePicture(dir, "toy", 64, 48);
    auto toy = probed(file), toyAgain = probed(file);
    auto t = RenderTarget::offscreen(160, 120), fresh = RenderTarget::offscreen(160, 120);
    ASSERT_TRUE(t && fresh && toy && toyAgain);
    const RenderTarget::PictureShown shown[] = {{toy.get(), {80, 60}, {40, 30}, 0, false, Color::white()},
                                                {toy.get(), {40, 60}, {20, 15}, 0, false, Color::white()},
                                                {toy.get(), {500, 60}, {20, 15}, 0, false, Color::white()},
                                                {toy.get(), {100, 70}, {64, 48}, 0, false, Color(1.f, 0.5f, 0.5f, 1.f)},
                                                {toy.get(), {110, 80}, {64, 48}, 0, false, Color::white()},
                                                {toy.get(), {120, 40}, {65, 48}, 0, false, Color::white()}};
    t->setScene(1);
    t->prepareTextures(shown);
    EXPECT_EQ(t->preparedCount(), 2u);
    for (auto* target : {t.get(), fresh.get()}) {
        target->clear(Color::black());
        for (const auto& p : shown)
            target->drawImage(target == t.get() ? *p.img : *toyAgain, p.centre, p.size, p.angleDeg, p.flipX, p.tint);
    }
    EXPECT_EQ(t->preparedCount(), 0u) << "the frame made the two readied";
    EXPECT_EQ(pixels(*t), pixels(*fresh));
    EXPECT_EQ(t->textureBytes(), fresh->textureBytes());
    t->present();
    // A scene that goes on showing it keeps its textures and readies nothing for it.
    const Image* keep[] = {toy.get()};
    t->setScene(2, keep);
    t->prepareTextures({&shown[1], 1});
    EXPECT_EQ(t->preparedCount(), 0u);
}

TEST(TexturesAhead, ABrokenPictureReadiedAheadIsReportedAsDrawingItWouldBe) {
    TempDir dir;
    const std::string file = writePicture(dir, "toy", 64, 48);
    auto ahead = probed(file), inFrame = probed(file);
    ASSERT_TRUE(ahead && inFrame);
    std::ofstream(file, std::ios::trunc) << "not a picture";
    auto reported = [&](const Image& img, bool readied) {
        auto t = RenderTarget::offscreen(160, 120);
        t->setScene(1);
        const RenderTarget::PictureShown shown{&img, {80, 60}, {40, 30}, 0, false, Color::white()};
        if (readied) t->prepareTextures({&shown, 1});
        const std::size_t before = reportedErrorCount();
        t->clear(Color::black());
        for (int i = 0; i < 3; ++i) t->drawImage(img, {80, 60}, {40, 30}, 0, false, Color::white());
        t->present();
        return reportedErrorCount() - before;
    };
    const std::size_t drawing = reported(*inFrame, false);
    EXPECT_GT(drawing, 0u);
    EXPECT_EQ(reported(*ahead, true), drawing);
}

}  // namespace
}  // namespace eng
