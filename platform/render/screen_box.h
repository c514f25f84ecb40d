// A rectangle of whole screen pixels in SDL's layout (y down): columns [x0, x1), rows [y0, y1).
// What a frame redraws when only part of it changed, and where drawing is kept to.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct ScreenBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const ScreenBox& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    ScreenBox meet(const ScreenBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    ScreenBox join(const ScreenBox& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// The whole pixels the area [x0, x1] x [y0, y1] touches, `margin` more each way (far-off edges
// held at a billion pixels, whole numbers in any case).
inline ScreenBox boxAround(float x0, float y0, float x1, float y1, int margin) {
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    return {whole(std::floor(x0)) - margin, whole(std::floor(y0)) - margin, whole(std::ceil(x1)) + margin,
            whole(std::ceil(y1)) + margin};
}

}  // namespace eng
