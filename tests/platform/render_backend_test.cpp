// The drawing backend, checked pixel by pixel on offscreen targets (no video driver needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/target.h"
#include "platform/render/window.h"

namespace eng {
namespace {

// Runs small drawings and picture loads through the engine's render code and compares the
// resulting bytes with colours worked out by hand. Most drawing tests make a Canvas, draw through
// its public target and hand a list of Samples to expect(), which reads the pixels back, finds
// each one with pixelAt() and compares it through near(). Source pictures come from fixture files
// through load() or are made in memory by solid(). Sample points count y upwards from the bottom,
// while pixel buffers and decoded pictures store the top row first, so the two ways of indexing
// must not be mixed. Tests that need damaged or saved files write them to the temporary folder and
// remove them at the end.
const std::string kDir = std::string(TEST_FIXTURES) + "/render/";

// Alpha defaults to 255, so an expected colour written with three numbers also demands that the
// pixel is fully opaque. The blend tests rely on this: drawing something translucent on an opaque
// target must leave the target's alpha at 255.
struct Rgba {
    int r, g, b, a = 255;
};
constexpr Rgba kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Lives in the same namespace as Rgba so that argument-dependent lookup finds it when near()
// streams a colour into a gtest message.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Pixel (x, y) in engine screen coordinates: origin bottom-left, y up.
Rgba pixelAt(const std::vector<uint8_t>& px, int w, int h, int x, int y) {
    // Rows are stored top first, so y is flipped before indexing. For w = 100, h = 80 and the
    // point (15, 25), the row is 80 - 1 - 25 = 54 and the byte offset is (54 * 100 + 15) * 4 =
    // 21660. There is no bounds check: x must be in 0..w-1 and y in 0..h-1.
    const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

::testing::AssertionResult near(Rgba got, Rgba want, int tol = 3) {
    // The tolerance applies to each channel separately. The default of 3 leaves room for rounding
    // in tints and blends, where half of 255 may come out as 127 or 128; callers pass 0 where the
    // bytes must be exact.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed load is
// therefore recorded but null is still returned, and the caller must check with ASSERT_NE before
// using the picture.
std::unique_ptr<Image> load(const std::string& name) {
    std::string error;
    auto img = loadImage(kDir + name, name, error);
    EXPECT_NE(img, nullptr) << error;
    return img;
}

// Fills w * h identical RGBA pixels. The casts are required, since a braced list of bytes does not
// accept plain ints. Each picture made here carries the same path, "solid", so the path does not
// tell two of them apart.
Image solid(int w, int h, Rgba c) {
    Image img;
    img.path = "solid";
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i)
        img.rgba.insert(img.rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    return img;
}

struct Sample {
    int x, y;
    Rgba want;
};

// Draws on a fresh target, then checks each sample.
class Canvas {
public:
    // A constructor cannot use ASSERT, so a failed creation is only recorded and target stays
    // null. Both expect() and direct drawing calls need a target that is not null.
    Canvas(int w, int h, Color background = Color::black()) : target(RenderTarget::offscreen(w, h)) {
        EXPECT_NE(target, nullptr);
        if (target) target->clear(background);
    }
    // An empty buffer is how readPixels() signals failure, with the reason in error. The ASSERT
    // returns from this method only, so the calling test carries on afterwards. Reading does not
    // clear the target, so a test may draw more and call this again.
    void expect(const std::vector<Sample>& samples, const std::string& what) {
        std::string error;
        const auto px = target->readPixels(error);
        ASSERT_FALSE(px.empty()) << error;
        for (const Sample& s : samples)
            EXPECT_TRUE(near(pixelAt(px, target->width(), target->height(), s.x, s.y), s.want))
                << what << " at (" << s.x << ", " << s.y << ")";
    }
    // Public so that tests can draw on it directly, and can destroy it early to see what happens
    // to other targets.
    std::unique_ptr<RenderTarget> target;
};

// ---------------------------------------------------------------------------------------------
// Images

TEST(RenderBackendImage, DecodesRgbaTopRowFirstWithStraightAlpha) {
    auto quad = load("quadrants.png");
    ASSERT_NE(quad, nullptr);
    // The path is the second argument given to loadImage(), here the bare name, and not the full
    // file path that was opened.
    EXPECT_EQ(quad->path, "quadrants.png");
    EXPECT_EQ(quad->width, 40);
    EXPECT_EQ(quad->height, 20);
    ASSERT_EQ(quad->rgba.size(), 40u * 20u * 4u);  // an RGB file still comes out as RGBA
    auto at = [&](int x, int y) {
        // Indexed without the flip that pixelAt() makes, because this checks the storage order
        // itself: y = 0 must be the top row of the picture.
        const uint8_t* p = &quad->rgba[(static_cast<std::size_t>(y) * 40 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(0, 0), kRed, 0));     // first row is the top of the picture
    EXPECT_TRUE(near(at(39, 0), kGreen, 0));
    EXPECT_TRUE(near(at(0, 19), kBlue, 0));
    EXPECT_TRUE(near(at(39, 19), kWhite, 0));

    // Drawing multiplies by alpha when it blends, so colour that was already multiplied at load
    // would be darkened twice.
    auto half = load("half_red.png");
    ASSERT_NE(half, nullptr);
    // Straight alpha: the colour stays full red, not premultiplied to half.
    EXPECT_TRUE(near({half->rgba[0], half->rgba[1], half->rgba[2], half->rgba[3]}, {255, 0, 0, 128}, 1));
}

TEST(RenderBackendImage, BadFilesGiveAnErrorNamingTheFile) {
    const std::string tmp = ::testing::TempDir() + "render_empty.png";
    { std::ofstream(tmp, std::ios::binary); }
    // Besides the fixtures, the list holds the zero-length file just created and the fixture
    // folder itself, a path that exists but cannot be a picture.
    const std::vector<std::string> files = {kDir + "no_such_picture.png", kDir + "truncated.png",
                                            kDir + "garbled.png", kDir + "not_a_png.png", tmp, kDir};
    for (const std::string& file : files) {
        // Declared inside the loop so that each message starts empty and one left by the previous
        // file cannot satisfy the search. The label passed to the loader is just "x", so the full
        // path in the message has to come from the file argument.
        std::string error;
        auto img = loadImage(file, "x", error);
        EXPECT_EQ(img, nullptr) << file;
        EXPECT_NE(error.find(file), std::string::npos) << "error \"" << error << "\" does not name " << file;
    }
    std::remove(tmp.c_str());
}

// A sprite is checked at load without decoding; its pixels come once, when it is first drawn.
TEST(RenderBackendImage, AProbedPictureHasItsSizeAndDecodesOnceWhenAsked) {
    std::string error;
    auto probed = probeImage(kDir + "quadrants.png", "q", error);
    ASSERT_NE(probed, nullptr) << error;
    auto full = load("quadrants.png");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(probed->width, full->width);
    EXPECT_EQ(probed->height, full->height);
    // Probing fills in the size but leaves rgba empty; reloadPixels() then reads the pixels into
    // the same object. The result must match a full load byte for byte.
    EXPECT_TRUE(probed->rgba.empty());
    ASSERT_TRUE(reloadPixels(*probed));
    EXPECT_EQ(probed->rgba, full->rgba);

    const std::string tmp = ::testing::TempDir() + "probe_empty.png";
    { std::ofstream(tmp, std::ios::binary); }
    // garbled.png is tried by the full-load test but not here, so nothing is required of the probe
    // for that file.
    for (const std::string& file : {kDir + "no_such_picture.png", kDir + "truncated.png", kDir + "not_a_png.png", tmp, kDir}) {
        auto img = probeImage(file, "x", error);
        EXPECT_EQ(img, nullptr) << file;
        EXPECT_NE(error.find(file), std::string::npos) << "error \"" << error << "\" does not name " << file;
    }
    std::remove(tmp.c_str());
}

// A picture decoded ahead on a worker thread comes to the first draw as decoding it then would;
// one broken after its check is still reported, naming the file; one never drawn is let go.
TEST(RenderBackendImage, APictureDecodedAheadIsTheSameAndItsFaultsAreStillReported) {
    std::string error;
    auto full = load("quadrants.png");
    ASSERT_NE(full, nullptr);
    auto ahead = probeImage(kDir + "quadrants.png", "q", error);
    ASSERT_NE(ahead, nullptr) << error;
    // decodeAhead() starts the work and reloadPixels() collects it. The collected decode is
    // released, leaving ahead null, so a later reload cannot pick up the same result twice.
    decodeAhead(*ahead);
    decodeAhead(*ahead);  // one decode under way is enough
    ASSERT_TRUE(reloadPixels(*ahead));
    EXPECT_EQ(ahead->rgba, full->rgba);
    EXPECT_EQ(ahead->ahead, nullptr) << "the decode was taken";

    // Checked whole, then cut short before its decode: the draw reports the file.
    const std::string tmp = ::testing::TempDir() + "ahead_cut.png";
    // Overwriting is allowed because a copy left by an interrupted run would otherwise make
    // copy_file throw. The order matters: the probe has to see the whole file, and the cut has to
    // be written and closed before the decode starts, or the worker might read good data.
    std::filesystem::copy_file(kDir + "quadrants.png", tmp, std::filesystem::copy_options::overwrite_existing);
    auto cut = probeImage(tmp, "cut", error);
    ASSERT_NE(cut, nullptr) << error;
    { std::ofstream(tmp, std::ios::binary | std::ios::trunc) << "\x89PNG"; }
    decodeAhead(*cut);
    // The counter is not tied to this picture and may already be above zero, so only the
    // difference counts. It must rise by exactly one: a silent failure and a fault reported twice
    // would both fail here.
    const std::size_t before = reportedErrorCount();
    EXPECT_FALSE(reloadPixels(*cut));
    EXPECT_EQ(reportedErrorCount(), before + 1);
    std::remove(tmp.c_str());

    // Decoded ahead, never drawn: let go, and decoded again if it is drawn after all.
    auto unused = probeImage(kDir + "quadrants.png", "u", error);
    ASSERT_NE(unused, nullptr) << error;
    decodeAhead(*unused);
    // Dropping discards the decode without moving its pixels into rgba, so the picture is back in
    // its probed state and can still be loaded from the file.
    dropDecodedAhead(*unused);
    EXPECT_EQ(unused->ahead, nullptr);
    EXPECT_TRUE(unused->rgba.empty());
    ASSERT_TRUE(reloadPixels(*unused));
    EXPECT_EQ(unused->rgba, full->rgba);
}

// ---------------------------------------------------------------------------------------------
// Sprites

TEST(RenderBackendTarget, OffscreenHasItsSizeAndClears) {
    Canvas c(30, 20, Color::rgba8(10, 20, 30));
    ASSERT_NE(c.target, nullptr);
    EXPECT_EQ(c.target->width(), 30);
    EXPECT_EQ(c.target->height(), 20);
    EXPECT_TRUE(c.target->isOffscreen());
    // Samples two opposite corners and the middle, which shows that the clear reaches the last
    // column, 29, and the last row, 19.
    c.expect({{0, 0, {10, 20, 30}}, {29, 19, {10, 20, 30}}, {15, 10, {10, 20, 30}}}, "clear");
    // A zero or negative side gives null instead of a target.
    EXPECT_EQ(RenderTarget::offscreen(0, 10), nullptr);
    EXPECT_EQ(RenderTarget::offscreen(10, -1), nullptr);
}

// One drawImage() call and the pixels it must produce. The angle is in degrees, counter-clockwise,
// and turns about the centre; a negative size mirrors along that axis.
struct Placement {
    const char* name;
    Vec2 centre, size;
    float angle;
    bool flipX;
    std::vector<Sample> samples;
};

// The 40x20 quadrant picture is red top-left, green top-right, blue bottom-left, white bottom-right.
TEST(RenderBackendTarget, DrawImagePlacesSizesTurnsAndMirrors) {
    // Expected points come from offsets to the centre. Unturned, red's middle is at (-10, 5); a
    // turn of 90 degrees maps (x, y) to (-y, x), giving (-5, -10), which around the centre (50,
    // 40) is (45, 30). Mirroring first puts red at (10, 5), which turns to (-5, 10), or (45, 50).
    // Turning first and mirroring afterwards would put it at (55, 30) instead, so the last case
    // fixes the order. Right and top edges are exclusive: a span of 10..50 covers pixels 10 to 49.
    const std::vector<Placement> cases = {
        {"centred, bottom-left origin", {30, 20}, {40, 20}, 0, false,
         // spans x 10..50, y 10..30; edge pixels just inside and just outside
         {{15, 25, kRed}, {45, 25, kGreen}, {15, 15, kBlue}, {45, 15, kWhite},
          {10, 25, kRed}, {9, 25, kBlack}, {49, 25, kGreen}, {50, 25, kBlack},
          {15, 29, kRed}, {15, 30, kBlack}, {15, 10, kBlue}, {15, 9, kBlack}}},
        {"scaled to 80x40", {50, 40}, {80, 40}, 0, false,
         {{12, 58, kRed}, {88, 58, kGreen}, {12, 22, kBlue}, {88, 22, kWhite},
          {8, 40, kBlack}, {91, 40, kBlack}, {50, 61, kBlack}, {50, 18, kBlack}}},
        {"turned 90 degrees counter-clockwise", {50, 40}, {40, 20}, 90, false,
         // now 20 wide and 40 tall: the top-left corner went to the bottom-left
         {{45, 30, kRed}, {45, 50, kGreen}, {55, 50, kWhite}, {55, 30, kBlue},
          {37, 40, kBlack}, {62, 40, kBlack}, {50, 17, kBlack}, {50, 62, kBlack}, {33, 42, kBlack}}},
        {"turned 180 degrees", {30, 20}, {40, 20}, 180, false,
         {{15, 25, kWhite}, {45, 25, kBlue}, {15, 15, kGreen}, {45, 15, kRed}}},
        {"mirrored", {30, 20}, {40, 20}, 0, true,
         {{15, 25, kGreen}, {45, 25, kRed}, {15, 15, kWhite}, {45, 15, kBlue}}},
        {"negative width mirrors", {30, 20}, {-40, 20}, 0, false,
         {{15, 25, kGreen}, {45, 25, kRed}, {15, 15, kWhite}, {45, 15, kBlue}}},
        {"negative width and flipX cancel", {30, 20}, {-40, 20}, 0, true,
         {{15, 25, kRed}, {45, 25, kGreen}, {15, 15, kBlue}, {45, 15, kWhite}}},
        {"negative height mirrors vertically", {30, 20}, {40, -20}, 0, false,
         {{15, 25, kBlue}, {45, 25, kWhite}, {15, 15, kRed}, {45, 15, kGreen}}},
        {"mirrored, then turned 90", {50, 40}, {40, 20}, 90, true,
         // the mirror acts in the picture's own frame, as a negative x scale does
         {{45, 30, kGreen}, {45, 50, kRed}, {55, 50, kBlue}, {55, 30, kWhite}}},
    };
    auto quad = load("quadrants.png");
    ASSERT_NE(quad, nullptr);
    for (const Placement& p : cases) {
        Canvas c(100, 80);
        c.target->drawImage(*quad, p.centre, p.size, p.angle, p.flipX, Color::white());
        c.expect(p.samples, p.name);
    }
}

TEST(RenderBackendTarget, TintMultipliesColourAndAlpha) {
    auto quad = load("quadrants.png");
    ASSERT_NE(quad, nullptr);
    {
        Canvas c(60, 40);
        // Each channel is multiplied by its tint. White becomes 127.5, 255 and 63.75, rounded to
        // (128, 255, 64), while red keeps only its first channel at 128.
        c.target->drawImage(*quad, {30, 20}, {40, 20}, 0, false, Color(0.5f, 1.f, 0.25f));
        c.expect({{45, 15, {128, 255, 64}}, {15, 25, {128, 0, 0}}, {15, 15, {0, 0, 64}}}, "rgb tint");
    }
    {
        Canvas c(60, 40, Color::rgba8(0, 0, 255));
        // Half of the picture plus half of the blue background: white gives (128, 128, 255) and
        // red gives (128, 0, 128). The point (5, 5) lies outside the picture and must stay
        // untouched.
        c.target->drawImage(*quad, {30, 20}, {40, 20}, 0, false, Color(1, 1, 1, 0.5f));
        c.expect({{45, 15, {128, 128, 255}}, {15, 25, {128, 0, 128}}, {5, 5, kBlue}}, "half alpha tint");
    }
    {
        Canvas c(60, 40, Color::rgba8(0, 0, 255));
        c.target->drawImage(*quad, {30, 20}, {40, 20}, 0, false, Color(1, 1, 1, 0));
        c.expect({{45, 15, kBlue}, {15, 25, kBlue}}, "invisible tint");
    }
}

TEST(RenderBackendTarget, TranslucentPictureBlendsOverTheBackground) {
    auto half = load("half_red.png");  // red at alpha 128
    ASSERT_NE(half, nullptr);
    Canvas c(40, 40, Color::rgba8(0, 0, 255));
    c.target->drawImage(*half, {10, 10}, {10, 10}, 0, false, Color::white());
    // Picture alpha and tint alpha multiply: 128 * 0.5 = 64. The weight is 64 / 255, about 0.25,
    // which leaves 64 of red and 191 of the blue behind it. The first draw has a weight of 128 /
    // 255, giving 128 and 127.
    c.target->drawImage(*half, {30, 30}, {10, 10}, 0, false, Color(1, 1, 1, 0.5f));  // alpha 64
    c.expect({{10, 10, {128, 0, 127}}, {30, 30, {64, 0, 191}}, {20, 20, kBlue}}, "blend");
}

TEST(RenderBackendTarget, LaterDrawsCoverEarlierOnes) {
    // Red covers x 5..15 and green x 10..20, so (12, 10) lies in the overlap and shows which was
    // drawn last. The second block swaps the order, which rules out an ordering by picture.
    const Image red = solid(10, 10, kRed), green = solid(10, 10, kGreen);
    {
        Canvas c(40, 20);
        c.target->drawImage(red, {10, 10}, {10, 10}, 0, false, Color::white());
        c.target->drawImage(green, {15, 10}, {10, 10}, 0, false, Color::white());
        c.target->drawImage(red, {30, 10}, {10, 10}, 0, false, Color::white());  // cached texture reused
        c.expect({{7, 10, kRed}, {12, 10, kGreen}, {18, 10, kGreen}, {30, 10, kRed}}, "red, then green");
    }
    {
        Canvas c(40, 20);
        c.target->drawImage(green, {15, 10}, {10, 10}, 0, false, Color::white());
        c.target->drawImage(red, {10, 10}, {10, 10}, 0, false, Color::white());
        c.expect({{7, 10, kRed}, {12, 10, kRed}, {18, 10, kGreen}}, "green, then red");
    }
}

TEST(RenderBackendTarget, EachTargetHasItsOwnTextures) {
    const Image red = solid(8, 8, kRed);
    Canvas a(20, 20), b(20, 20);
    a.target->drawImage(red, {10, 10}, {8, 8}, 0, false, Color::white());
    b.target->drawImage(red, {10, 10}, {8, 8}, 0, false, Color::white());
    a.expect({{10, 10, kRed}}, "first target");
    a.target.reset();  // its textures go with it; the other target's stay
    // Wipes the red from b's first draw, so the red found below can only come from drawing after
    // the other target was destroyed.
    b.target->clear(Color::black());
    b.target->drawImage(red, {10, 10}, {8, 8}, 0, false, Color::white());
    b.expect({{10, 10, kRed}, {2, 2, kBlack}}, "second target");
}

TEST(RenderBackendTarget, ReplacedImageIsNotDrawnFromAStaleTexture) {
    Image img = solid(8, 8, kRed);
    Canvas c(30, 20);
    c.target->drawImage(img, {10, 10}, {8, 8}, 0, false, Color::white());
    // The address, size and path all stay the same here, so none of them can reveal that the
    // pixels changed.
    img = solid(8, 8, kGreen);  // same address, new pixels
    c.target->drawImage(img, {20, 10}, {8, 8}, 0, false, Color::white());
    // Checks both places at once: the new picture must be green, and the earlier draw must stay
    // red although its source was replaced before the pixels were read back.
    c.expect({{10, 10, kRed}, {20, 10, kGreen}}, "after replacing");
    c.target->dropTextures();  // as after a device reset: made again on the next draw
    c.target->clear(Color::black());
    c.target->drawImage(img, {10, 10}, {8, 8}, 0, false, Color::white());
    c.expect({{10, 10, kGreen}}, "after dropping the textures");
}

TEST(RenderBackendTarget, ImageWithoutPixelsOrWithBrokenNumbersDrawsNothing) {
    Image empty;
    empty.path = "empty";
    Image shortData = solid(4, 4, kRed);
    // An 8 x 4 picture needs 128 bytes and rgba holds 64, so using the claimed size would read
    // past the end of the buffer.
    shortData.width = 8;  // claims more pixels than it has
    Canvas c(20, 20);
    c.target->drawImage(empty, {10, 10}, {10, 10}, 0, false, Color::white());
    c.target->drawImage(shortData, {10, 10}, {10, 10}, 0, false, Color::white());
    c.target->drawImage(shortData, {10, 10}, {10, 10}, 0, false, Color::white());  // reported once
    const Image red = solid(4, 4, kRed);
    c.target->drawImage(red, {10, 10}, {INFINITY, 10}, 0, false, Color::white());
    c.target->drawImage(red, {std::nanf(""), 10}, {10, 10}, 0, false, Color::white());
    c.target->drawImage(red, {10, 10}, {10, 10}, std::nanf(""), false, Color::white());
    c.expect({{10, 10, kBlack}}, "nothing drawn");
}

// ---------------------------------------------------------------------------------------------
// Lines and the banner shape

struct LineCase {
    const char* name;
    std::vector<Vec2> points;
    float width;
    std::vector<Sample> samples;
};

TEST(RenderBackendLine, ThickLineCoversItsPathAndNothingFarOff) {
    // Lines end flat at their end points: in the horizontal case a round cap of radius 5 would
    // reach (6, 40), which must be black. At the left turn the corner is (50, 10). The centre of
    // pixel (52, 7) is about 3.5 away, inside the half width of 5, while that of (54, 5) is about
    // 6.4 away and stays black. A repeated point forms a segment of zero length with no direction,
    // which must not disturb its neighbours.
    const std::vector<LineCase> cases = {
        {"horizontal", {{10, 40}, {90, 40}}, 10,
         {{20, 40, kWhite}, {50, 44, kWhite}, {50, 35, kWhite}, {80, 40, kWhite},
          {50, 46, kBlack}, {50, 33, kBlack}, {93, 40, kBlack}, {6, 40, kBlack}}},
        {"diagonal", {{10, 10}, {70, 70}}, 8,
         {{20, 20, kWhite}, {40, 40, kWhite}, {60, 60, kWhite}, {42, 40, kWhite},
          {45, 35, kBlack}, {35, 45, kBlack}, {75, 75, kBlack}}},
        {"left turn, rounded outside the bend", {{10, 10}, {50, 10}, {50, 60}}, 10,
         {{30, 10, kWhite}, {50, 40, kWhite}, {52, 7, kWhite},  // only the join covers (52, 7)
          {54, 5, kBlack},                                       // a mitre would cover this corner
          {30, 17, kBlack}, {57, 40, kBlack}, {43, 40, kBlack}}},
        {"right turn, rounded outside the bend", {{10, 60}, {50, 60}, {50, 10}}, 10,
         {{30, 60, kWhite}, {50, 30, kWhite}, {52, 62, kWhite}, {54, 64, kBlack},
          {30, 53, kBlack}, {57, 30, kBlack}, {43, 30, kBlack}}},
        {"repeated point makes no spike", {{10, 40}, {50, 40}, {50, 40}, {90, 40}}, 10,
         {{50, 40, kWhite}, {50, 47, kBlack}, {50, 32, kBlack}, {56, 47, kBlack}}},
    };
    for (const LineCase& lc : cases) {
        Canvas c(100, 80);
        c.target->drawLine(lc.points, lc.width, Color::white());
        c.expect(lc.samples, lc.name);
    }
}

TEST(RenderBackendLine, TranslucentLineBlendsOnceEverywhere) {
    // Bends both ways: no pixel of the line may be drawn twice (a darker patch at a join or seam).
    Canvas c(200, 200);
    // White at half alpha over black gives 128. A pixel covered twice would reach about 191, well
    // outside the tolerance of 2.
    c.target->drawLine({{10, 100}, {60, 150}, {110, 100}, {160, 170}, {190, 20}}, 13, Color(1, 1, 1, 0.5f));
    std::string error;
    const auto px = c.target->readPixels(error);
    ASSERT_FALSE(px.empty()) << error;
    int covered = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const Rgba got{px[i], px[i + 1], px[i + 2], px[i + 3]};
        // Zero tolerance means that a pixel touched even faintly counts as covered and must then
        // have the full blended value, so softened edge pixels would fail as well.
        if (near(got, kBlack, 0)) continue;
        ++covered;
        // Stops at the first bad pixel instead of listing thousands. The message turns the byte
        // offset back into screen coordinates: offset 2428 is pixel 607, which is column 7 of row
        // 3, or (7, 196).
        ASSERT_TRUE(near(got, {128, 128, 128}, 2)) << "pixel " << i / 4 % 200 << ", " << 199 - i / 4 / 200;
    }
    // Guards against passing because nothing was drawn. The path is about 380 long and 13 wide,
    // nearly 5000 pixels, so 2000 is a loose lower limit.
    EXPECT_GT(covered, 2000);
    c.expect({{60, 150, {128, 128, 128}}, {35, 125, {128, 128, 128}}}, "on the line");
}

TEST(RenderBackendLine, DegenerateLinesDrawNothing) {
    // The sample lists are left empty because all cases share the two points checked in the loop,
    // both on the y = 40 row that the cases with points use. A single point draws no dot, whatever
    // the width.
    const std::vector<LineCase> cases = {
        {"no points", {}, 10, {}},
        {"one point", {{50, 40}}, 10, {}},
        {"one point repeated", {{50, 40}, {50, 40}, {50, 40}}, 10, {}},
        {"zero width", {{10, 40}, {90, 40}}, 0, {}},
        {"negative width", {{10, 40}, {90, 40}}, -3, {}},
        {"a point that is not a number", {{10, 40}, {50, std::nanf("")}, {90, 40}}, 10, {}},
        {"an infinite point", {{10, 40}, {INFINITY, 40}}, 10, {}},
    };
    for (const LineCase& lc : cases) {
        Canvas c(100, 80);
        c.target->drawLine(lc.points, lc.width, Color::white());
        c.expect({{50, 40, kBlack}, {20, 40, kBlack}}, lc.name);
    }
}

TEST(RenderBackendLine, RoundedRectFillsInsideItsCorners) {
    {
        Canvas c(100, 60);
        // The two points are opposite corners, and the corner circle is centred at (20, 20). The
        // centre of pixel (12, 12) is about 10.6 away and stays black; that of (14, 14) is about
        // 7.8 away and is filled.
        c.target->fillRoundedRect({10, 10}, {90, 50}, 10, Color::white());
        c.expect({{50, 30, kWhite}, {10, 30, kWhite}, {89, 30, kWhite}, {50, 49, kWhite}, {50, 10, kWhite},
                  {14, 14, kWhite}, {85, 45, kWhite},
                  {10, 10, kBlack}, {12, 12, kBlack}, {88, 48, kBlack}, {10, 49, kBlack}, {89, 10, kBlack},
                  {8, 30, kBlack}, {91, 30, kBlack}, {50, 51, kBlack}, {50, 8, kBlack}},
                 "radius 10");
    }
    {
        Canvas c(100, 60);
        // The radius is limited to half the shorter side: the height is 40, so 100 becomes 20. The
        // left circle is then centred at (30, 30), which leaves (12, 12) outside at a distance of
        // about 25.
        c.target->fillRoundedRect({10, 10}, {90, 50}, 100, Color::white());  // clamps to a pill
        c.expect({{50, 30, kWhite}, {30, 12, kWhite}, {12, 12, kBlack}, {12, 48, kBlack}}, "pill");
    }
    {
        Canvas c(100, 60);
        c.target->fillRoundedRect({10, 10}, {90, 50}, 0, Color::white());
        c.expect({{10, 10, kWhite}, {89, 49, kWhite}, {9, 9, kBlack}}, "square corners");
    }
}

// ---------------------------------------------------------------------------------------------
// Screenshots

TEST(RenderBackendScreenshot, SavedPngLoadsBackTheSamePixels) {
    auto quad = load("quadrants.png");
    ASSERT_NE(quad, nullptr);
    Canvas c(60, 40, Color::rgba8(30, 60, 90));
    // Covers x 0..40 and y 20..40 on a canvas 40 high, so it touches the top-left corner. Row 2,
    // column 2 of the saved file must then be red; with the rows upside down it would be
    // background.
    c.target->drawImage(*quad, {20, 30}, {40, 20}, 0, false, Color::white());  // near the top-left
    c.target->drawLine({{5, 5}, {55, 5}}, 4, Color::rgba8(200, 100, 0));

    const std::string file = ::testing::TempDir() + "render_backend_shot.png";
    std::string error;
    ASSERT_TRUE(c.target->savePng(file, error)) << error;
    auto back = loadImage(file, "shot", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width, 60);
    EXPECT_EQ(back->height, 40);
    const std::vector<uint8_t> shown = c.target->readPixels(error);
    // Compares lengths as well as bytes, without tolerance, because PNG is lossless. No flip is
    // needed since both buffers start with the top row.
    EXPECT_TRUE(std::equal(back->rgba.begin(), back->rgba.end(), shown.begin(), shown.end()));
    // The file's first row is the top of the screen.
    EXPECT_TRUE(near({back->rgba[(2 * 60 + 2) * 4], back->rgba[(2 * 60 + 2) * 4 + 1], back->rgba[(2 * 60 + 2) * 4 + 2]},
                     kRed));
    std::remove(file.c_str());
}

TEST(RenderBackendScreenshot, UnwritableFileGivesAnErrorNamingIt) {
    Canvas c(10, 10);
    // The parent folder does not exist, and saving is expected to fail rather than create it.
    const std::string file = ::testing::TempDir() + "no_such_folder/shot.png";
    std::string error;
    EXPECT_FALSE(c.target->savePng(file, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

// ---------------------------------------------------------------------------------------------
// The window, on SDL's dummy video driver (which has no accelerated renderer: the fallback runs)

TEST(RenderBackendWindow, OpensAndDrawsThroughItsTarget) {
    // Has to run before the window is opened, because SDL reads the variable when video starts.
    // The final 0 keeps a value already set in the environment, so a driver chosen there still
    // wins.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto win = Window::open("render test", 64, 48, error);
    ASSERT_NE(win, nullptr) << error;
    EXPECT_NE(win->sdl(), nullptr);
    EXPECT_EQ(win->drawableSize(), Vec2(64, 48));
    RenderTarget& t = win->target();
    EXPECT_FALSE(t.isOffscreen());
    EXPECT_EQ(t.width(), 64);
    EXPECT_EQ(t.height(), 48);

    const Image red = solid(10, 10, kRed);
    t.clear(Color::black());
    t.drawImage(red, {10, 10}, {10, 10}, 0, false, Color::white());
    // Read before present(), since SDL does not guarantee the contents of the back buffer once it
    // has been presented.
    const auto px = t.readPixels(error);
    ASSERT_FALSE(px.empty()) << error;
    EXPECT_TRUE(near(pixelAt(px, 64, 48, 10, 10), kRed));
    EXPECT_TRUE(near(pixelAt(px, 64, 48, 40, 40), kBlack));
    t.present();

    EXPECT_FALSE(win->fullscreen());
    // Toggled twice so that both directions are checked and the window ends in the state it
    // started in.
    win->toggleFullscreen();
    EXPECT_TRUE(win->fullscreen());
    win->toggleFullscreen();
    EXPECT_FALSE(win->fullscreen());
}

TEST(RenderBackendWindow, BadSizeGivesAnErrorNamingTheWindow) {
    std::string error;
    // One zero side is enough to refuse the window, and the title must appear in the message.
    EXPECT_EQ(Window::open("tiny", 0, 10, error), nullptr);
    EXPECT_NE(error.find("tiny"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
