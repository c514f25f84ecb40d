// Lines and rounded rectangles on a render target: untextured geometry, filled by SDL.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/target.h"

namespace eng {

namespace {

uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.f)); }

}  // namespace

void RenderTarget::beginGeometry(Color c) {
    vertexColor_[0] = to8(c.r);
    vertexColor_[1] = to8(c.g);
    vertexColor_[2] = to8(c.b);
    vertexColor_[3] = to8(c.a);
    geometryHeight_ = static_cast<float>(height());
    vertices_.clear();
    indices_.clear();
}

void RenderTarget::pushVertex(Vec2 p) {
    SDL_Vertex v{};
    v.position = {p.x, geometryHeight_ - p.y};
    v.color = {vertexColor_[0], vertexColor_[1], vertexColor_[2], vertexColor_[3]};
    vertices_.push_back(v);
}

void RenderTarget::flushGeometry() {
    applyClear();
    if (!indices_.empty()) {
        float x0 = vertices_[0].position.x, y0 = vertices_[0].position.y, x1 = x0, y1 = y0;
        for (const SDL_Vertex& v : vertices_) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        const ScreenBox box = boxAround(x0, y0, x1, y1, 2);
        eachClip(box, [&] {
            SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
        });
    }
    vertices_.clear();
    indices_.clear();
}

void RenderTarget::drawLine(const std::vector<Vec2>& points, float width, Color c) {
    if (!(width > 0.f) || !(c.a > 0.f)) return;
    // Repeated points have no direction; they would make spikes at the joins.
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a broken line is not drawn at all
        if (pts.empty() || (p - pts.back()).sqrLength() > 1e-8f) pts.push_back(p);
    }
    if (pts.size() < 2) return;

    beginGeometry(c);
    const float half = width * 0.5f;
    const std::size_t n = pts.size();

    std::vector<Vec2> dir(n - 1);
    std::vector<float> len(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        len[i] = (pts[i + 1] - pts[i]).length();
        dir[i] = (pts[i + 1] - pts[i]) / len[i];
    }

    // At each bend the outer side gets a round wedge. On the inner side both segments are cut back
    // to where their edges cross, so that nothing is drawn twice (a translucent line stays even);
    // a sharp bend on short segments cannot be cut back and simply overlaps there.
    struct Bend {
        float turn = 0;    // radians, > 0 turning left; 0: straight on
        float outer = 0;   // +1: the outer side is along the segments' left normals, -1: right
        float cut = 0;     // how far the inner edges are cut back from the point
        bool clean = false;
    };
    std::vector<Bend> bends(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vec2 d1 = dir[i - 1], d2 = dir[i];
        const float cross = d1.x * d2.y - d1.y * d2.x;
        Bend& b = bends[i];
        b.turn = std::atan2(cross, Vec2::dot(d1, d2));
        if (std::fabs(b.turn) < 1e-3f) {
            b.turn = 0;
            continue;
        }
        b.outer = cross > 0 ? -1.f : 1.f;
        b.cut = half * std::tan(std::fabs(b.turn) * 0.5f);
        b.clean = std::fabs(b.turn) < kPi * 0.95f && b.cut <= 0.5f * std::min(len[i - 1], len[i]);
    }

    // Each segment is a convex polygon (a quad, with a corner at the bend point where it is cut
    // back), filled as a fan.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec2 a = pts[i], b = pts[i + 1], d = dir[i];
        const Vec2 nh{-d.y * half, d.x * half};
        const int base = static_cast<int>(vertices_.size());
        // Start, from the left edge to the right edge.
        const Bend& s = bends[i];
        if (s.clean && s.outer > 0) {
            pushVertex(a + nh);
            pushVertex(a);
            pushVertex(a - nh + d * s.cut);
        } else if (s.clean) {
            pushVertex(a + nh + d * s.cut);
            pushVertex(a);
            pushVertex(a - nh);
        } else {
            pushVertex(a + nh);
            pushVertex(a - nh);
        }
        // End, from the right edge back to the left.
        const Bend& e = bends[i + 1];
        if (e.clean && e.outer > 0) {
            pushVertex(b - nh - d * e.cut);
            pushVertex(b);
            pushVertex(b + nh);
        } else if (e.clean) {
            pushVertex(b - nh);
            pushVertex(b);
            pushVertex(b + nh - d * e.cut);
        } else {
            pushVertex(b - nh);
            pushVertex(b + nh);
        }
        const int count = static_cast<int>(vertices_.size()) - base;
        for (int k = 1; k + 1 < count; ++k) indices_.insert(indices_.end(), {base, base + k, base + k + 1});
    }

    // The round wedges outside the bends.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Bend& bend = bends[i];
        if (bend.turn == 0) continue;
        const Vec2 d1 = dir[i - 1];
        const float start = std::atan2(bend.outer * d1.x, bend.outer * -d1.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(bend.turn) / (kPi / 8))));
        const int centre = static_cast<int>(vertices_.size());
        pushVertex(pts[i]);
        for (int k = 0; k <= steps; ++k) {
            const float ang = start + bend.turn * static_cast<float>(k) / static_cast<float>(steps);
            pushVertex(pts[i] + Vec2{std::cos(ang), std::sin(ang)} * half);
            if (k > 0) indices_.insert(indices_.end(), {centre, centre + k, centre + k + 1});
        }
    }
    flushGeometry();
}

void RenderTarget::fillRoundedRect(Vec2 min, Vec2 max, float radius, Color c) {
    const float w = max.x - min.x, h = max.y - min.y;
    if (!(w > 0.f) || !(h > 0.f) || !(c.a > 0.f)) return;
    const float r = mathf::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    beginGeometry(c);

    // A convex outline, filled as a fan from the centre.
    pushVertex((min + max) * 0.5f);
    const int steps = r > 0.f ? std::clamp(static_cast<int>(r / 2.f), 2, 16) : 0;
    const Vec2 corners[4] = {{max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}, {max.x - r, min.y + r}};
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s <= steps; ++s) {
            const float a = (static_cast<float>(k) + (steps ? static_cast<float>(s) / static_cast<float>(steps) : 0.f)) *
                            (kPi / 2);
            pushVertex(corners[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
    const int outline = static_cast<int>(vertices_.size()) - 1;
    for (int i = 0; i < outline; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % outline});
    flushGeometry();
}

}  // namespace eng
