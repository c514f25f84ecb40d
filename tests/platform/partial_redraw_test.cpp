// A frame drawn only where it differs from the last one shows exactly what drawing it whole
// shows: random frames (pictures moving, growing, turning, flipping, fading, appearing and going,
// changing places in the drawing order; lines and panels; the camera moving; the screen resized)
// go both ways, one target drawing each whole and one through ScreenUpdate, and every pixel of
// every frame is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/frame_damage.h"
#include "platform/render/image.h"
#include "platform/render/screen_update.h"
#include "platform/render/target.h"

using namespace eng;

namespace {

// A picture with edges worth sampling: a colour ramp, opaque or with a soft see-through ring.
Image picture(uint64_t id, int w, int h, bool opaque) {
    Image img;
    img.path = "ramp" + std::to_string(id);
    img.id = id;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f, r = dx * dx + dy * dy;
            p[0] = static_cast<uint8_t>(255 * x / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(255 * y / std::max(1, h - 1));
            p[2] = static_cast<uint8_t>((x * 7 + y * 13 + id * 40) & 255);
            p[3] = opaque ? 255 : static_cast<uint8_t>(r > 0.25f ? 0 : r > 0.15f ? 120 : 230);
        }
    return img;
}

struct Sprite {
    int image = 0;
    Vec2 centre, size;
    float angle = 0;
    bool flip = false, shown = true;
    Color tint = Color::white();
};

// The random scene: a dozen pictures and two lines over a backdrop or a plain background, each
// frame a few of them changed.
class Scene {
public:
    Scene(unsigned seed, bool backdrop) : rng_(seed), backdrop_(backdrop) {
        images_.push_back(picture(1, 320, 240, true));
        images_.push_back(picture(2, 40, 30, true));
        images_.push_back(picture(3, 36, 36, false));
        images_.push_back(picture(4, 64, 20, false));
        images_.push_back(picture(5, 9, 7, false));
        for (int i = 0; i < 12; ++i) sprites_.push_back(random());
        line_ = {{20, 20}, {80, 60}, {140, 30}};
    }

    void change(int w, int h) {
        for (Sprite& s : sprites_) {
            const int roll = pick(0, 99);
            if (roll < 8) s.centre = {s.centre.x + pick(-12, 12), s.centre.y + pick(-12, 12)};
            else if (roll < 11) s.size = {s.size.x * (pick(0, 1) ? 1.1f : 0.9f), s.size.y};
            else if (roll < 14) s.angle = static_cast<float>(pick(0, 7) * 15);
            else if (roll < 16) s.flip = !s.flip;
            else if (roll < 20) s.tint = tints()[pick(0, 4)];
            else if (roll < 22) s.shown = !s.shown;
            else if (roll < 23) s = random();
        }
        if (pick(0, 9) == 0) std::swap(sprites_[pick(0, 11)], sprites_[pick(0, 11)]);
        if (pick(0, 9) == 0) line_[pick(0, 2)] = {static_cast<float>(pick(0, w)), static_cast<float>(pick(0, h))};
        if (pick(0, 19) == 0) panel_ = !panel_;
        if (pick(0, 29) == 0) view_ += 1;  // the camera moves: everything shifts
    }

    void gather(DrawList& out, int w, int h) const {
        out.clear();
        out.width = w;
        out.height = h;
        out.scene = 1;
        out.background = Color::rgba8(30, 60, 90);
        out.view[0] = view_;
        const Vec2 shift{view_ * 7, view_ * -3};
        if (backdrop_) out.picture(images_[0], {w * 0.5f, h * 0.5f}, {float(w), float(h)}, 0, false, Color::white());
        for (const Sprite& s : sprites_)
            if (s.shown) out.picture(images_[s.image], s.centre + shift, s.size, s.angle, s.flip, s.tint);
        out.line(line_, 5, Color(1, 0.8f, 0.2f, 0.7f));
        // A fence across the whole screen, which the boxes cut wherever something moves over it.
        const std::vector<Vec2> fence{{-5, h * 0.3f}, {w * 0.5f, h * 0.6f}, {w + 5.f, h * 0.35f}};
        out.line(fence, 9, Color(0.9f, 0.9f, 1, 0.8f));
        if (panel_) out.roundedRect({200, 150}, {260, 190}, 8, Color(1, 1, 1, 0.6f));
        out.roundedRect({10, 10}, {w - 10.f, 40}, 12, Color(0.2f, 0.9f, 0.4f, 0.5f));  // a wide panel, cut too
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    static const std::vector<Color>& tints() {
        static const std::vector<Color> all{Color::white(), Color(1, 0.5f, 0.5f), Color(0.6f, 1, 0.6f, 0.8f),
                                            Color(1, 1, 1, 0.5f), Color(0.3f, 0.3f, 1)};
        return all;
    }
    Sprite random() {
        Sprite s;
        s.image = pick(1, 4);
        s.centre = {static_cast<float>(pick(-10, 330)), static_cast<float>(pick(-10, 250))};
        const float k = pick(5, 20) / 10.f;
        s.size = {images_[s.image].width * k, images_[s.image].height * k};
        s.angle = pick(0, 3) == 0 ? static_cast<float>(pick(1, 11) * 30) : 0.f;
        s.tint = tints()[pick(0, 4)];
        return s;
    }

    std::mt19937 rng_;
    bool backdrop_;
    std::vector<Image> images_;
    std::vector<Sprite> sprites_;
    std::vector<Vec2> line_;
    bool panel_ = true;
    float view_ = 0;
};

struct Case {
    const char* name;
    unsigned seed;
    bool backdrop;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PartialRedrawTest : public ::testing::TestWithParam<Case> {};

TEST_P(PartialRedrawTest, EveryFrameShowsWhatDrawingItWholeShows) {
    Scene scene(GetParam().seed, GetParam().backdrop);
    int w = 320, h = 240;
    auto whole = RenderTarget::offscreen(w, h), kept = RenderTarget::offscreen(w, h);
    ASSERT_TRUE(whole && kept);
    ScreenUpdate update;
    DrawList frame, reference;
    int inPart = 0;
    constexpr int kFrames = 240;
    for (int f = 0; f < kFrames; ++f) {
        if (f == kFrames / 2) {
            // Resized: a pair of another size, the update going on to it.
            w = 300;
            h = 250;
            whole = RenderTarget::offscreen(w, h);
            kept = RenderTarget::offscreen(w, h);
            ASSERT_TRUE(whole && kept);
        }
        scene.change(w, h);
        scene.gather(reference, w, h);
        reference.drawOn(*whole);
        whole->present();
        scene.gather(frame, w, h);
        if (update.show(frame, *kept)) kept->present();
        if (!update.lastBoxes().empty()) ++inPart;
        std::string error;
        const std::vector<uint8_t> want = whole->readPixels(error), got = kept->readPixels(error);
        ASSERT_FALSE(want.empty()) << error;
        ASSERT_EQ(got.size(), want.size());
        const auto at = std::mismatch(want.begin(), want.end(), got.begin()).first - want.begin();
        ASSERT_EQ(at, static_cast<std::ptrdiff_t>(want.size()))
            << "frame " << f << ": pixel (" << at / 4 % w << ", " << at / 4 / w << ") differs";
    }
    // Most frames change a small part of the screen: they were drawn in part.
    EXPECT_GT(inPart, kFrames / 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PartialRedrawTest,
                         ::testing::Values(Case{"over_a_backdrop", 1, true}, Case{"over_the_background", 2, false},
                                           Case{"another_run_over_a_backdrop", 3, true},
                                           Case{"another_run_over_the_background", 4, false}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Where the frames differ, from the lists alone.
TEST(FrameDamageTest, FindsWhatChangedAndDrawsWholeWhatCannotBeCompared) {
    Image img = picture(7, 20, 20, false);
    DrawList shown, next;
    std::vector<uint8_t> how;
    auto setting = [](DrawList& d) {
        d.clear();
        d.width = 400;
        d.height = 300;
        d.scene = 1;
    };
    setting(shown);
    shown.picture(img, {50, 250}, {20, 20}, 0, false, Color::white());   // SDL rows 40..60
    shown.picture(img, {300, 100}, {20, 20}, 0, false, Color::white());  // SDL rows 190..210
    how.assign(2, DrawList::kSettled | DrawList::kExact);
    std::vector<ScreenBox> boxes;

    // One moves: where it was and where it is, and nothing near the other.
    setting(next);
    next.picture(img, {60, 250}, {20, 20}, 0, false, Color::white());
    next.picture(img, {300, 100}, {20, 20}, 0, false, Color::white());
    ASSERT_TRUE(frameDamage(shown, how, next, boxes));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains({40, 40, 70, 60}));
    EXPECT_FALSE(boxes[0].overlaps({290, 190, 310, 210}));

    // The two swap places in the order: one of them is drawn again, over or under the other.
    setting(next);
    next.picture(img, {300, 100}, {20, 20}, 0, false, Color::white());
    next.picture(img, {50, 250}, {20, 20}, 0, false, Color::white());
    ASSERT_TRUE(frameDamage(shown, how, next, boxes));
    EXPECT_EQ(boxes.size(), 1u);

    // Unchanged but drawn in motion last time: drawn again.
    how[1] = DrawList::kExact;
    ASSERT_TRUE(frameDamage(shown, how, shown, boxes));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains({290, 190, 310, 210}));
    how[1] = DrawList::kSettled | DrawList::kExact;

    // Another background, camera or size: whole.
    for (int k = 0; k < 3; ++k) {
        setting(next);
        next.picture(img, {50, 250}, {20, 20}, 0, false, Color::white());
        next.picture(img, {300, 100}, {20, 20}, 0, false, Color::white());
        if (k == 0) next.background = Color::white();
        if (k == 1) next.view[1] = 2;
        if (k == 2) next.width = 401;
        EXPECT_FALSE(frameDamage(shown, how, next, boxes)) << "case " << k;
    }

    // Most of the screen changed: whole.
    setting(next);
    next.picture(img, {200, 150}, {380, 280}, 0, false, Color::white());
    EXPECT_FALSE(frameDamage(shown, how, next, boxes));
}

}  // namespace
