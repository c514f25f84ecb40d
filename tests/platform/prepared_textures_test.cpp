// Pictures drawn at the screen's scale: textures prepared once per on-screen size and tint, sizes
// in motion drawn without filling memory, sprites off the screen skipped, and the resizing itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/bands.h"
#include "platform/render/resample.h"
#include "platform/render/target.h"
#include "platform/render/window.h"

namespace eng {
namespace {

struct Rgba {
    int r, g, b, a = 255;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

::testing::AssertionResult near(Rgba got, Rgba want, int tol = 4) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Engine screen coordinates: origin bottom-left, y up.
Rgba pixel(RenderTarget& t, int x, int y) {
    std::string error;
    const auto px = t.readPixels(error);
    EXPECT_FALSE(px.empty()) << error;
    if (px.empty()) return {-1, -1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(t.height() - 1 - y) * t.width() + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// Left half red, right half green, opaque.
Image halves(int w, int h) {
    Image img;
    img.path = "halves";
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.rgba.insert(img.rgba.end(), {uint8_t(x < w / 2 ? 255 : 0), uint8_t(x < w / 2 ? 0 : 255), 0, 255});
    return img;
}

// One frame: cleared, the picture drawn, shown.
void frame(RenderTarget& t, const Image& img, Vec2 centre, Vec2 size, float angle = 0, Color tint = Color::white()) {
    t.clear(Color::black());
    t.drawImage(img, centre, size, angle, false, tint);
    t.present();
}

// ---------------------------------------------------------------------------------------------
// The texture cache

TEST(PreparedTextures, APictureShownAtOneSizeHasOneTextureOfThatSize) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(160, 120);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 5; ++i) frame(*t, img, {80, 60}, {100, 50});
    EXPECT_EQ(t->texturesOf(img), 1u);
    EXPECT_EQ(t->textureBytes(), 100u * 50u * 4u) << "the scaled copy only, not the picture's own size too";
    // Drawn 1:1 where it belongs: x 30..130, y 35..85.
    EXPECT_TRUE(near(pixel(*t, 32, 60), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 128, 60), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(*t, 28, 60), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 80, 87), {0, 0, 0}));
}

TEST(PreparedTextures, ASizeWaveringOnAPixelBoundaryKeepsItsTexture) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(160, 120);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 20; ++i) frame(*t, img, {80, 60}, {i % 2 ? 100.6f : 100.4f, 50});
    EXPECT_EQ(t->texturesOf(img), 1u);
}

// A toy squashed and let go comes to rest at a size it never held before, a pixel off one it
// passed through: at rest it is drawn at its own size, not at the size it passed.
TEST(PreparedTextures, ASizeComingToRestAPixelOffAnotherIsDrawnAtItsOwnSize) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(160, 120);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) frame(*t, img, {80, 60}, {101, 50});
    for (int i = 0; i < 3; ++i) frame(*t, img, {80, 60}, {100, 50});
    EXPECT_EQ(t->texturesOf(img), 2u);
    EXPECT_EQ(t->textureBytes(), (101u + 100u) * 50u * 4u);
    // x 30..130 at 100 px; at 101 it would reach x 130.
    EXPECT_TRUE(near(pixel(*t, 129, 60), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(*t, 130, 60), {0, 0, 0}));
}

TEST(PreparedTextures, ASizeInMotionDoesNotFillTheCacheAndTheSizeItStopsAtIsPrepared) {
    const Image img = halves(400, 200);
    auto t = RenderTarget::offscreen(320, 240);
    ASSERT_NE(t, nullptr);
    // Growing by three pixels a frame, as a toy popping up does.
    float w = 30;
    for (int i = 0; i < 80; ++i, w += 3) {
        frame(*t, img, {160, 120}, {w, w / 2});
        // The first size shown, and the picture's own size to scale from while it moves.
        EXPECT_LE(t->texturesOf(img), 2u) << "frame " << i;
    }
    const std::size_t moving = t->textureBytes();
    EXPECT_LE(moving, 400u * 200u * 4u + 30u * 15u * 4u);
    // It shows at its size all along, scaled on the way.
    EXPECT_TRUE(near(pixel(*t, 160 - static_cast<int>(w / 2) + 6, 120), {255, 0, 0}));
    // Held at one size, it gets a texture of that size.
    frame(*t, img, {160, 120}, {250, 125});
    frame(*t, img, {160, 120}, {250, 125});
    frame(*t, img, {160, 120}, {250, 125});
    EXPECT_EQ(t->texturesOf(img), 3u);
    EXPECT_EQ(t->textureBytes(), moving + 250u * 125u * 4u);
    EXPECT_TRUE(near(pixel(*t, 40, 120), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 280, 120), {0, 255, 0}));
}

TEST(PreparedTextures, ATurnedPictureInMotionIsDrawnScaledFromItsOwnTexture) {
    const Image img = halves(400, 200);
    auto t = RenderTarget::offscreen(320, 320);
    ASSERT_NE(t, nullptr);
    float w = 40;
    for (int i = 0; i < 30; ++i, w += 5) {
        frame(*t, img, {160, 160}, {w, w / 2}, 90, Color(1.f, 1.f, 0.5f, 1.f));
        EXPECT_LE(t->texturesOf(img), 2u) << "frame " << i;
    }
    // Last drawn 185 x 92.5, turned a quarter: the red half below the centre, the green above.
    EXPECT_TRUE(near(pixel(*t, 160, 100), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 160, 220), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(*t, 100, 160), {0, 0, 0}));
}

TEST(PreparedTextures, ATintIsPreparedWithThePictureAndATintInMotionMakesNoTextures) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(160, 120);
    ASSERT_NE(t, nullptr);
    const Color half(0.5f, 1.f, 0.25f);
    for (int i = 0; i < 3; ++i) frame(*t, img, {80, 60}, {100, 50}, 0, half);
    EXPECT_EQ(t->texturesOf(img), 1u);
    EXPECT_TRUE(near(pixel(*t, 40, 60), {128, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 120, 60), {0, 255, 0}));
    // A fading colour: every frame another tint, drawn from the untinted texture of that size.
    for (int i = 0; i < 40; ++i) {
        const float k = static_cast<float>(i) / 40.f;
        frame(*t, img, {80, 60}, {100, 50}, 0, Color(1.f, k, k));
        EXPECT_LE(t->texturesOf(img), 2u) << "frame " << i;
    }
    frame(*t, img, {80, 60}, {100, 50}, 0, Color(0.25f, 0.5f, 1.f));
    EXPECT_TRUE(near(pixel(*t, 40, 60), {64, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 120, 60), {0, 128, 0}));
    // A tint and a fade at once: the alpha stays a modulation of the prepared texture.
    t->clear(Color::rgba8(0, 0, 255));
    t->drawImage(img, {80, 60}, {100, 50}, 0, false, Color(0.5f, 1.f, 0.25f, 0.5f));
    EXPECT_TRUE(near(pixel(*t, 40, 60), {64, 0, 128}));
}

TEST(PreparedTextures, SpritesSharingAPictureInTwoTintsEachGetTheirTintedTexture) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(240, 120);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 10; ++i) {
        t->clear(Color::black());
        t->drawImage(img, {60, 60}, {100, 50}, 0, false, Color(0.5f, 0.5f, 0.5f));
        t->drawImage(img, {180, 60}, {100, 50}, 0, false, Color(1.f, 0.f, 1.f));
        t->present();
        // The two tinted copies, and the plain one the second tint is modulated from until it
        // has been seen twice; nothing more, however long they stay.
        EXPECT_LE(t->texturesOf(img), 3u) << "frame " << i;
    }
    EXPECT_EQ(t->texturesOf(img), 3u);
    EXPECT_TRUE(near(pixel(*t, 30, 60), {128, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 90, 60), {0, 128, 0}));
    EXPECT_TRUE(near(pixel(*t, 150, 60), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 210, 60), {0, 0, 0}));
}

TEST(PreparedTextures, TurnedAndMirroredPicturesDrawFromThePreparedTextureWithTheirTint) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(160, 160);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) {
        t->clear(Color::black());
        // Turned a quarter counter-clockwise: the left half goes to the bottom.
        t->drawImage(img, {80, 80}, {100, 50}, 90, false, Color(1.f, 1.f, 1.f));
        t->present();
    }
    EXPECT_EQ(t->texturesOf(img), 1u);
    EXPECT_TRUE(near(pixel(*t, 80, 40), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*t, 80, 120), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(*t, 50, 80), {0, 0, 0}));
    t->clear(Color::black());
    t->drawImage(img, {80, 80}, {100, 50}, 90, true, Color(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(near(pixel(*t, 80, 40), {0, 128, 0}));
    EXPECT_TRUE(near(pixel(*t, 80, 120), {128, 0, 0}));
}

TEST(PreparedTextures, ANewScreenSizeMakesNewTexturesAndFreesTheOld) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto win = Window::open("prepared textures", 160, 120, error);
    ASSERT_NE(win, nullptr) << error;
    RenderTarget& t = win->target();
    const Image img = halves(400, 200);
    // The game draws a picture at a size in proportion to the screen.
    auto draw = [&] {
        const float s = static_cast<float>(t.height()) / 120.f;
        t.clear(Color::black());
        t.drawImage(img, {static_cast<float>(t.width()) / 2, static_cast<float>(t.height()) / 2}, {100 * s, 50 * s}, 0,
                    false, Color::white());
        t.present();
    };
    draw();
    draw();
    ASSERT_EQ(t.texturesOf(img), 1u);
    EXPECT_EQ(t.textureBytes(), 100u * 50u * 4u);
    SDL_SetWindowSize(win->sdl(), 320, 240);
    SDL_PumpEvents();
    ASSERT_EQ(t.height(), 240) << "the dummy driver did not resize";
    draw();
    draw();
    EXPECT_EQ(t.texturesOf(img), 1u);
    EXPECT_EQ(t.textureBytes(), 200u * 100u * 4u) << "the texture for the old size is gone";
    EXPECT_TRUE(near(pixel(t, 70, 120), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(t, 250, 120), {0, 255, 0}));
}

// Without a graphics card a window draws turned pictures on its own pixels as offscreen does:
// the same picture, from the picture's own texture, with no enlarged copy, after a resize too.
TEST(PreparedTextures, ASoftwareWindowDrawsTurnedPicturesAsOffscreenDoes) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto win = Window::open("turned pictures", 160, 120, error);
    ASSERT_NE(win, nullptr) << error;
    RenderTarget& t = win->target();
    auto off = RenderTarget::offscreen(160, 120);
    ASSERT_NE(off, nullptr);
    const Image img = halves(40, 20);
    for (int i = 0; i < 2; ++i) {
        frame(t, img, {80, 60}, {120, 60}, 30);
        frame(*off, img, {80, 60}, {120, 60}, 30);
    }
    EXPECT_EQ(t.textureBytes(), 40u * 20u * 4u) << "drawn from the picture's own texture";
    const auto a = t.readPixels(error), b = off->readPixels(error);
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[i + k]) - int(b[i + k])));
    EXPECT_LE(worst, 1) << "the window's picture differs from the offscreen one";
    // Along the turned picture's axis: red before its centre, green after, black off it.
    const float c = std::cos(30.f * kPi / 180.f), s = std::sin(30.f * kPi / 180.f);
    EXPECT_TRUE(near(pixel(t, int(80 - 30 * c), int(60 - 30 * s)), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(t, int(80 + 30 * c), int(60 + 30 * s)), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(t, 80, 5), {0, 0, 0}));
    SDL_SetWindowSize(win->sdl(), 320, 240);
    SDL_PumpEvents();
    ASSERT_EQ(t.height(), 240) << "the dummy driver did not resize";
    frame(t, img, {160, 120}, {240, 120}, 30);
    EXPECT_TRUE(near(pixel(t, int(160 - 60 * c), int(120 - 60 * s)), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(t, int(160 + 60 * c), int(120 + 60 * s)), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(t, 300, 10), {0, 0, 0}));
}

TEST(PreparedTextures, APictureZoomedFarPastTheScreenIsDrawnWithoutAHugeTexture) {
    const Image img = halves(200, 100);
    auto t = RenderTarget::offscreen(100, 100);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) frame(*t, img, {50, 50}, {20000, 10000});
    EXPECT_LE(t->textureBytes(), 200u * 100u * 4u);
    // Only the two middle columns of the picture are on the screen, a hundred pixels each, their
    // centres at x 0 and 100: smoothly from red to green, as the whole picture scaled would show.
    EXPECT_TRUE(near(pixel(*t, 40, 50), {153, 102, 0}, 6));
    EXPECT_TRUE(near(pixel(*t, 60, 50), {102, 153, 0}, 6));
}

// ---------------------------------------------------------------------------------------------
// Off the screen

TEST(PreparedTextures, OnlyWhatIsWhollyOffTheScreenIsSkipped) {
    struct Case {
        const char* name;
        Vec2 centre, size;
        float angle;
        bool drawn;
        Vec2 shows{-1, -1};  // a pixel the picture covers, if drawn
    };
    // On a 100 x 80 screen; the picture is 20 x 20.
    const std::vector<Case> cases = {
        {"inside", {50, 40}, {20, 20}, 0, true, {50, 40}},
        {"one column in at the left", {-9, 40}, {20, 20}, 0, true, {0, 40}},
        {"touching the left edge from outside", {-10, 40}, {20, 20}, 0, false},
        {"past the right edge", {111, 40}, {20, 20}, 0, false},
        {"one row in at the top", {50, 89}, {20, 20}, 0, true, {50, 79}},
        {"above the screen", {50, 95}, {20, 20}, 0, false},
        {"below, far off", {50, -500}, {20, 20}, 0, false},
        // Turned 45 degrees its corners reach 14.1 from the centre: one pokes into the screen.
        {"turned, a corner poking in at the bottom-left", {-12, -12}, {20, 20}, 45, false},
        {"turned, a corner poking in at the left", {-12, 40}, {20, 20}, 45, true, {0, 40}},
        {"turned, a corner poking in at the top-right", {112, 40}, {20, 20}, 45, true, {99, 40}},
        {"turned, wholly outside though unturned it would reach in", {-8, 40}, {20, 4}, 90, false},
        {"turned upright, reaching in", {50, -8}, {20, 4}, 90, true, {50, 0}},
    };
    const Image white = [] {
        Image img;
        img.path = "white";
        img.width = img.height = 20;
        img.rgba.assign(20 * 20 * 4, 255);
        return img;
    }();
    for (const Case& c : cases) {
        auto t = RenderTarget::offscreen(100, 80);
        ASSERT_NE(t, nullptr);
        t->clear(Color::black());
        t->drawImage(white, c.centre, c.size, c.angle, false, Color::white());
        EXPECT_EQ(t->texturesOf(white) > 0, c.drawn) << c.name;
        if (c.drawn) {
            const Rgba p = pixel(*t, static_cast<int>(c.shows.x), static_cast<int>(c.shows.y));
            EXPECT_GT(p.r, 100) << c.name << ": " << p;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Resizing

std::vector<uint8_t> rgba(std::initializer_list<Rgba> px) {
    std::vector<uint8_t> v;
    for (const Rgba& p : px) v.insert(v.end(), {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b), uint8_t(p.a)});
    return v;
}

Rgba at(const std::vector<uint8_t>& px, int w, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(Resize, ShrinkingAveragesTheAreaSoAThinLineStays) {
    // A one-pixel black column on white, four wide, to two wide: the line is in one new pixel's
    // area and greys it by a half, where sampling would have kept it whole or lost it.
    const Rgba W{255, 255, 255}, B{0, 0, 0};
    const auto src = rgba({W, B, W, W, W, B, W, W});
    const auto out = resizeRgba(src.data(), 4, 2, 2, 1);
    ASSERT_EQ(out.size(), 2u * 4u);
    EXPECT_TRUE(near(at(out, 2, 0, 0), {128, 128, 128}));
    EXPECT_TRUE(near(at(out, 2, 1, 0), W));
    // By a factor that is not whole: 3 to 2 covers one and a half pixels each.
    const auto thirds = rgba({W, B, W});
    const auto two = resizeRgba(thirds.data(), 3, 1, 2, 1);
    EXPECT_TRUE(near(at(two, 2, 0, 0), {170, 170, 170}));
    EXPECT_TRUE(near(at(two, 2, 1, 0), {170, 170, 170}));
}

TEST(Resize, TransparentPixelsAddNoColourToTheEdges) {
    const auto src = rgba({{255, 0, 0, 255}, {0, 0, 0, 0}});
    const auto out = resizeRgba(src.data(), 2, 1, 1, 1);
    EXPECT_TRUE(near(at(out, 1, 0, 0), {255, 0, 0, 128})) << "red at half alpha, not a dark red";
    const auto up = resizeRgba(src.data(), 2, 1, 4, 1);
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(near(Rgba{at(up, 4, x, 0).r, 0, 0}, {255, 0, 0})) << "x " << x;
}

TEST(Resize, EnlargingInterpolatesBetweenPixelCentresAndHoldsTheEdges) {
    const auto src = rgba({{0, 0, 0}, {200, 200, 200}});
    const auto out = resizeRgba(src.data(), 2, 1, 4, 1);
    EXPECT_TRUE(near(at(out, 4, 0, 0), {0, 0, 0}));
    EXPECT_TRUE(near(at(out, 4, 1, 0), {50, 50, 50}));
    EXPECT_TRUE(near(at(out, 4, 2, 0), {150, 150, 150}));
    EXPECT_TRUE(near(at(out, 4, 3, 0), {200, 200, 200}));
    const auto same = resizeRgba(src.data(), 2, 1, 2, 1);
    EXPECT_EQ(same, src);
    EXPECT_TRUE(resizeRgba(src.data(), 2, 1, 0, 1).empty());
}

// A picture large enough to be shrunk in bands on several cores: every new row, at the bands'
// edges too, is the average of the block of old pixels it covers.
TEST(Resize, ALargePictureShrunkInBandsIsTheAverageOfEachBlock) {
    const int sw = 900, sh = 720, dw = 300, dh = 240;  // 3 x 3 blocks
    ASSERT_GE(long(sw) * sh, kBandPixels);
    std::vector<uint8_t> src(std::size_t(sw) * sh * 4);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < src.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        src[i] = i % 4 == 3 ? 255 : uint8_t(seed >> 24);
    }
    const auto out = resizeRgba(src.data(), sw, sh, dw, dh);
    ASSERT_EQ(out.size(), std::size_t(dw) * dh * 4);
    int worst = 0;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int by = 0; by < 3; ++by)
                    for (int bx = 0; bx < 3; ++bx) sum += src[((std::size_t(y) * 3 + by) * sw + std::size_t(x) * 3 + bx) * 4 + c];
                worst = std::max(worst, std::abs(int(out[(std::size_t(y) * dw + x) * 4 + c]) - (sum + 4) / 9));
            }
    EXPECT_LE(worst, 1) << "off by more than rounding somewhere";
}

}  // namespace
}  // namespace eng
