#include "platform/render/draw_list.h"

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

void DrawList::clear() {
    width = height = 0;
    background = Color::black();
    scene = 0;
    drawing.clear();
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

void DrawList::drawOn(RenderTarget& target) const {
    target.setScene(scene, drawing);
    target.clear(background);
    static std::vector<Vec2> line;  // the target takes a line's points as a vector
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Kind::Picture:
                target.drawImage(*c.image, c.a, c.b, c.value, c.flipX, c.color);
                break;
            case Kind::Line:
                line.assign(points_.begin() + c.first, points_.begin() + c.first + c.count);
                target.drawLine(line, c.value, c.color);
                break;
            case Kind::RoundedRect:
                target.fillRoundedRect(c.a, c.b, c.value, c.color);
                break;
        }
    }
}

bool DrawList::same(const Command& x, const Command& y) {
    return x.kind == y.kind && x.flipX == y.flipX && x.image == y.image && x.imageId == y.imageId && x.pixels == y.pixels &&
           x.imageWidth == y.imageWidth && x.imageHeight == y.imageHeight && bits(x.a, y.a) && bits(x.b, y.b) &&
           bits(x.value, y.value) && bits(x.color, y.color) && x.count == y.count;
}

bool DrawList::sameAs(const DrawList& o) const {
    if (width != o.width || height != o.height || !bits(background, o.background) || scene != o.scene) return false;
    if (commands_.size() != o.commands_.size() || points_.size() != o.points_.size()) return false;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!same(commands_[i], o.commands_[i])) return false;
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (!bits(points_[i], o.points_[i])) return false;
    return true;
}

}  // namespace eng
