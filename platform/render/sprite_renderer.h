// What the renderer draws: sprites, UI images and lines.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/gameobject.h"

namespace eng {

struct Image;

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    bool contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

// A picture in the world, centred on its object; its size is the picture's pixel size at
// 150 px per world unit times the object's scale.
class SpriteRenderer final : public Component {
public:
    const Image* sprite() const { return sprite_; }
    void setSprite(const Image* s) { sprite_ = s; }
    Color color = Color::white();
    bool flipX = false;
    int sortingOrder = 0;
    bool visible() const { return enabled(); }  // the renderer's own enabled flag
    void setVisible(bool v) { setEnabled(v); }
    // World-space box around the drawn picture (rotation included).
    Bounds bounds() const;
    Vec2 localSize() const;  // the picture's size in world units before scaling

private:
    const Image* sprite_ = nullptr;
};

// A picture of the interface: placed in world units like any object, drawn over the world.
class UIImage final : public Component {
public:
    const Image* sprite() const { return sprite_; }
    void setSprite(const Image* s) { sprite_ = s; }
    Color color = Color::white();
    Bounds bounds() const;

private:
    const Image* sprite_ = nullptr;
};

// A line through points (world units, or local to the object with useWorldSpace false).
class LineRenderer final : public Component {
public:
    std::vector<Vec3> points;
    float width = 0.1f;
    Color color = Color::white();
    int sortingOrder = 0;
    bool useWorldSpace = true;
    void setPosition(std::size_t i, Vec3 p) {
        if (i >= points.size()) points.resize(i + 1);
        points[i] = p;
    }
    std::size_t positionCount() const { return points.size(); }
    void setPositionCount(std::size_t n) { points.resize(n); }
};

}  // namespace eng
