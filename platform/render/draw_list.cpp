/*
 * Records a frame's drawing calls as plain values, replays them on a render target, and answers
 * how two recorded frames differ. The recording calls append one command each, in drawing order,
 * and a line's points go into one array shared by all lines, where its command keeps only a start
 * and a count. Replaying and comparing leave the list unchanged. Pictures are held by pointer, so
 * they must still exist when the list is replayed, while comparing and bounding use only the
 * values copied at recording.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/image.h"
#include "platform/render/target.h"

namespace eng {

namespace {

// Numbers compare by their bits: -0 and 0 may round to other pixels, and a NaN stays the same NaN.
bool bits(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool bits(Vec2 x, Vec2 y) { return bits(x.x, y.x) && bits(x.y, y.y); }
bool bits(Color x, Color y) { return bits(x.r, y.r) && bits(x.g, y.g) && bits(x.b, y.b) && bits(x.a, y.a); }

}  // namespace

// Both vectors keep their capacity, so a list refilled every frame soon stops allocating.
void DrawList::clear() {
    width = height = 0;
    background = Color::black();
    scene = 0;
    drawing.clear();
    view = {};
    commands_.clear();
    points_.clear();
}

void DrawList::picture(const Image& img, Vec2 centre, Vec2 size, float angleDeg, bool flipX, Color tint) {
    Command c;
    c.kind = Kind::Picture;
    c.flipX = flipX;
    c.image = &img;
    c.imageId = img.id;
    c.pixels = img.file.empty() ? img.rgba.data() : nullptr;  // a file's pixels come and go
    c.imageWidth = img.width;
    c.imageHeight = img.height;
    c.a = centre;
    c.b = size;
    c.value = angleDeg;
    c.color = tint;
    commands_.push_back(c);
}

void DrawList::line(std::span<const Vec2> points, float lineWidth, Color c) {
    Command cmd;
    cmd.kind = Kind::Line;
    cmd.value = lineWidth;
    cmd.color = c;
    // Taken before the insert, so it is the index of this line's first point: with 5 points
    // stored, a line of 3 gets first 5 and count 3, and the array grows to 8.
    cmd.first = static_cast<uint32_t>(points_.size());
    cmd.count = static_cast<uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    commands_.push_back(cmd);
}

void DrawList::roundedRect(Vec2 min, Vec2 max, float radius, Color c) {
    Command cmd;
    cmd.kind = Kind::RoundedRect;
    cmd.a = min;
    cmd.b = max;
    cmd.value = radius;
    cmd.color = c;
    commands_.push_back(cmd);
}

void DrawList::drawOn(RenderTarget& target, std::vector<uint8_t>* how) const {
    // This must come before any drawing, because the target learns the scene and its pictures
    // here. Later frames of the same scene skip the block.
    if (target.scene() != scene) {
        // A new scene's pictures have no textures yet: their pixels are readied all at once.
        target.setScene(scene, drawing);
        std::vector<RenderTarget::PictureShown> pictures;
        for (const Command& c : commands_)
            if (c.kind == Kind::Picture) pictures.push_back({c.image, c.a, c.b, c.value, c.flipX, c.color});
        target.prepareTextures(pictures);
    }
    target.clear(background);
    // One entry is pushed per command, so how[i] belongs to command i; frameDamage turns down a
    // list of another length.
    if (how) how->clear();
    static std::vector<Vec2> line;  // the target takes a line's points as a vector
    for (const Command& c : commands_) {
        // Shapes: SDL's triangles, each pixel's cover worked out on its own, clipped or not.
        uint8_t drawn = kSettled | kExact;
        switch (c.kind) {
            case Kind::Picture:
                target.drawImage(*c.image, c.a, c.b, c.value, c.flipX, c.color);
                // Read straight after drawImage, since the target reports on its last picture
                // only.
                drawn = (target.lastSettled() ? kSettled : 0) | (target.lastExact() ? kExact : 0);
                break;
            case Kind::Line:
                line.assign(points_.begin() + c.first, points_.begin() + c.first + c.count);
                target.drawLine(line, c.value, c.color);
                break;
            case Kind::RoundedRect:
                target.fillRoundedRect(c.a, c.b, c.value, c.color);
                break;
        }
        if (how) how->push_back(drawn);
    }
}

ScreenBox DrawList::bounds(std::size_t i) const {
    const Command& c = commands_[i];
    const float H = static_cast<float>(height);
    // Three pixels spare: a picture may be drawn from a texture a pixel larger, rounded to whole
    // pixels, and a turned one samples a pixel beyond its edge.
    constexpr int kSpare = 3;
    switch (c.kind) {
        case Kind::Picture: {
            const float w = std::fabs(c.b.x), h = std::fabs(c.b.y);
            // Whole turns are dropped first, so 725 degrees becomes 5. An infinite or NaN angle
            // gives NaN here and counts as no turn.
            float turn = std::fmod(c.value, 360.f);
            if (!std::isfinite(turn)) turn = 0;
            const float rad = turn * kPi / 180.f, ca = std::fabs(std::cos(rad)), sa = std::fabs(std::sin(rad));
            // Half the upright box around the turned picture, plus one pixel. A 100 x 50 picture
            // turned by 90 degrees gives hx = 26 and hy = 51.
            const float hx = 0.5f * (w * ca + h * sa) + 1.f, hy = 0.5f * (w * sa + h * ca) + 1.f;
            const float cx = c.a.x, cy = H - c.a.y;
            return boxAround(cx - hx, cy - hy, cx + hx, cy + hy, kSpare);
        }
        case Kind::Line: {
            // An empty line has no first point to start the extremes from.
            if (c.count == 0) return {};
            float x0 = points_[c.first].x, x1 = x0, y0 = points_[c.first].y, y1 = y0;
            for (uint32_t k = c.first; k < c.first + c.count; ++k) {
                x0 = std::min(x0, points_[k].x);
                x1 = std::max(x1, points_[k].x);
                y0 = std::min(y0, points_[k].y);
                y1 = std::max(y1, points_[k].y);
            }
            const float half = 0.5f * std::fabs(c.value);
            // The y axis flips, so the highest point gives the top edge. With height 100, y from
            // 10 to 30 and width 4, the rows run from 68 to 92 before the spare pixels.
            return boxAround(x0 - half, H - y1 - half, x1 + half, H - y0 + half, kSpare);
        }
        case Kind::RoundedRect:
            // The corners may come in either order, hence the min and max on both axes.
            return boxAround(std::min(c.a.x, c.b.x), H - std::max(c.a.y, c.b.y), std::max(c.a.x, c.b.x),
                             H - std::min(c.a.y, c.b.y), kSpare);
    }
    return {};
}

// `first` is left out on purpose: the same line may start elsewhere in another list's points. The
// points themselves are for the callers to compare.
bool DrawList::same(const Command& x, const Command& y) {
    return x.kind == y.kind && x.flipX == y.flipX && x.image == y.image && x.imageId == y.imageId && x.pixels == y.pixels &&
           x.imageWidth == y.imageWidth && x.imageHeight == y.imageHeight && bits(x.a, y.a) && bits(x.b, y.b) &&
           bits(x.value, y.value) && bits(x.color, y.color) && x.count == y.count;
}

bool DrawList::sameSetting(const DrawList& o) const {
    if (width != o.width || height != o.height || !bits(background, o.background) || scene != o.scene) return false;
    for (std::size_t k = 0; k < view.size(); ++k)
        if (!bits(view[k], o.view[k])) return false;
    return true;
}

bool DrawList::sameCommand(std::size_t i, const DrawList& o, std::size_t j) const {
    const Command &x = commands_[i], &y = o.commands_[j];
    if (!same(x, y)) return false;
    // same() has already found the counts equal, so x.count bounds both runs of points.
    for (uint32_t k = 0; k < x.count; ++k)
        if (!bits(points_[x.first + k], o.points_[y.first + k])) return false;
    return true;
}

// The camera is not compared, as the commands already hold screen positions.
bool DrawList::sameAs(const DrawList& o) const {
    if (width != o.width || height != o.height || !bits(background, o.background) || scene != o.scene) return false;
    if (commands_.size() != o.commands_.size() || points_.size() != o.points_.size()) return false;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!same(commands_[i], o.commands_[i])) return false;
    // Points are stored in command order and each command's count has matched, so comparing the
    // two arrays straight through pairs every line with its own counterpart.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (!bits(points_[i], o.points_[i])) return false;
    return true;
}

}  // namespace eng
