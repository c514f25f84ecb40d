#include "platform/render/turned.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/bands.h"

namespace eng {

namespace {
constexpr float kRadPerDeg = 3.14159265358979f / 180.f;

struct Tint {
    int r, g, b, a;
    bool plain;  // 255 each: nothing to multiply
};

// Two colours mixed by f / 128 of the second, rounded; alpha left out.
inline uint32_t mix(uint32_t a, uint32_t b, int f) {
    const uint32_t fb = static_cast<uint32_t>(f), fa = 128u - fb;
    const uint32_t rb = (((a & 0xFF00FFu) * fa + (b & 0xFF00FFu) * fb + 0x400040u) >> 7) & 0xFF00FFu;
    const uint32_t g = (((a & 0xFF00u) * fa + (b & 0xFF00u) * fb + 0x4000u) >> 7) & 0xFF00u;
    return rb | g;
}

// One screen pixel from the four texels around its sample; bilinear weights in 7 bits each
// way, so that a texel's weight is at most 1 << 14.
inline void shade(uint32_t& out, const uint32_t (&p)[4], int fx, int fy, const Tint& t) {
    if (t.plain && (p[0] & p[1] & p[2] & p[3]) >= 0xFF000000u) {
        // Opaque and untinted (most of a big picture): the colours mixed, nothing blended,
        // red and blue side by side in one word.
        out = 0xFF000000u | mix(mix(p[0], p[1], fx), mix(p[2], p[3], fx), fy);
        return;
    }
    const int wt[4] = {(128 - fx) * (128 - fy), fx * (128 - fy), (128 - fx) * fy, fx * fy};
    // Mixed with alpha weighting, so that transparent texels add no colour.
    int a = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
        const int wa = wt[k] * static_cast<int>(p[k] >> 24);  // up to 255 << 14
        a += wa;
        r += (wa >> 8) * static_cast<int>((p[k] >> 16) & 255);
        g += (wa >> 8) * static_cast<int>((p[k] >> 8) & 255);
        b += (wa >> 8) * static_cast<int>(p[k] & 255);
    }
    if (a == 0) return;
    // Premultiplied, 0..255, then tinted.
    const int sa = ((a >> 14) * t.a + 127) / 255;
    const int sr = ((r >> 6) / 255 * t.r * t.a / 255 + 127) / 255;
    const int sg = ((g >> 6) / 255 * t.g * t.a / 255 + 127) / 255;
    const int sb = ((b >> 6) / 255 * t.b * t.a / 255 + 127) / 255;
    const uint32_t d = out;
    const int inv = 255 - sa;
    const int dr = sr + (((d >> 16) & 255) * inv + 127) / 255;
    const int dg = sg + (((d >> 8) & 255) * inv + 127) / 255;
    const int db = sb + ((d & 255) * inv + 127) / 255;
    const int da = sa + ((d >> 24) * inv + 127) / 255;
    out = (static_cast<uint32_t>(std::min(da, 255)) << 24) | (static_cast<uint32_t>(std::min(dr, 255)) << 16) |
          (static_cast<uint32_t>(std::min(dg, 255)) << 8) | static_cast<uint32_t>(std::min(db, 255));
}

}  // namespace

void drawTurned(const uint8_t* src, int tw, int th, int texPitch, uint8_t* dst, int W, int H, int dstPitch, float cx,
                float cy, float w, float h, float angleDeg, bool flipH, bool flipV, const uint8_t (&tint)[4],
                const ScreenBox* clip) {
    const float rad = angleDeg * kRadPerDeg, c = std::cos(rad), s = std::sin(rad);
    // Screen pixel (x, y) samples the texture at (tw/2 + sx (c dx - s dy), th/2 + sy (s dx + c dy)),
    // d being the pixel centre from the picture's centre; a mirror flips the picture's own axis.
    const float fh = flipH ? -1.f : 1.f, fv = flipV ? -1.f : 1.f;
    // Texels per screen pixel, each way (1 for a texture of the size shown).
    const float sx = static_cast<float>(tw) / w, sy = static_cast<float>(th) / h;
    const float ux = c * fh * sx, uy = -s * fh * sx, vx = s * fv * sy, vy = c * fv * sy;
    const Tint mod{tint[0], tint[1], tint[2], tint[3], (tint[0] & tint[1] & tint[2] & tint[3]) == 255};
    auto at = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(src + static_cast<std::size_t>(y) * texPitch + x * 4);
    };
    auto texel = [&](int x, int y) -> uint32_t { return x < 0 || y < 0 || x >= tw || y >= th ? 0 : at(x, y); };
    // The rows and columns the turned picture can reach.
    const float hx = 0.5f * (w * std::fabs(c) + h * std::fabs(s)) + 1.f;
    const float hy = 0.5f * (w * std::fabs(s) + h * std::fabs(c)) + 1.f;
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - hy))), y1 = std::min(H, static_cast<int>(std::ceil(cy + hy)));
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - hx))), x1 = std::min(W, static_cast<int>(std::ceil(cx + hx)));
    // The clip takes rows away whole, and columns only where pixels are written: each row's
    // samples are still stepped from where the row starts unclipped.
    const ScreenBox keep = clip ? *clip : ScreenBox{0, 0, W, H};
    const int firstRow = std::max(y0, keep.y0), endRow = std::min(y1, keep.y1);
    if (firstRow >= endRow || std::max(x0, keep.x0) >= std::min(x1, keep.x1)) return;
    // The columns of a row whose sample a + step * (x + 0.5 - cx) lies in (lo, hi), within [from, to).
    auto span = [&](float a, float step, float lo, float hi, float& from, float& to) {
        const float base = a + step * (0.5f - cx);
        if (std::fabs(step) < 1e-6f) {
            if (!(base > lo && base < hi)) to = from;
            return;
        }
        float e0 = (lo - base) / step, e1 = (hi - base) / step;
        if (e0 > e1) std::swap(e0, e1);
        from = std::max(from, std::ceil(e0));
        to = std::min(to, std::floor(e1) + 1.f);
    };
    // Rows are independent: a picture covering much of the screen is drawn in bands.
    auto band = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            const float dy = static_cast<float>(y) + 0.5f - cy;
            // Sample position (minus half a texel, for bilinear) along the row: a + x * step.
            const float au = 0.5f * tw - 0.5f + uy * dy, av = 0.5f * th - 0.5f + vy * dy;
            // Columns whose sample touches the picture at all, and those whose four texels all lie in
            // it (no bounds to check there); a pixel of margin each way, for rounding.
            float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
            span(au, ux, -1.f, static_cast<float>(tw), lo, hi);
            span(av, vx, -1.f, static_cast<float>(th), lo, hi);
            if (lo >= hi) continue;
            float ilo = lo, ihi = hi;
            span(au, ux, 1.f, static_cast<float>(tw - 2), ilo, ihi);
            span(av, vx, 1.f, static_cast<float>(th - 2), ilo, ihi);
            const int xa = static_cast<int>(lo), xb = static_cast<int>(hi);
            int ia = static_cast<int>(ilo), ib = static_cast<int>(ihi);
            if (ia >= ib) ia = ib = xb;
            auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<std::size_t>(y) * dstPitch);
            const float dx0 = static_cast<float>(xa) + 0.5f - cx;
            // 16.16 fixed point along the row.
            const int32_t u0 = static_cast<int32_t>(std::lround((au + ux * dx0) * 65536.f));
            const int32_t v0 = static_cast<int32_t>(std::lround((av + vx * dx0) * 65536.f));
            const int32_t du = static_cast<int32_t>(std::lround(ux * 65536.f)), dv = static_cast<int32_t>(std::lround(vx * 65536.f));
            int32_t u = 0, v = 0;
            // Columns [from, to) within the clip, the samples put where the row's steps reach them.
            auto within = [&](int& from, int& to) {
                from = std::max(from, keep.x0);
                to = std::min(to, keep.x1);
                u = u0 + (from - xa) * du;
                v = v0 + (from - xa) * dv;
                return from < to;
            };
            // The edges, with their texels checked, and the inside without.
            auto edge = [&](int from, int to) {
                if (!within(from, to)) return;
                for (int x = from; x < to; ++x, u += du, v += dv) {
                    const int ix = u >> 16, iy = v >> 16;  // arithmetic shift: floor
                    const uint32_t p[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
                    shade(row[x], p, (u >> 9) & 127, (v >> 9) & 127, mod);
                }
            };
            edge(xa, ia);
            if (int from = ia, to = ib; within(from, to)) {
                for (int x = from; x < to; ++x, u += du, v += dv) {
                    const int ix = u >> 16, iy = v >> 16;
                    const uint8_t* q = src + static_cast<std::size_t>(iy) * texPitch + static_cast<std::size_t>(ix) * 4;
                    uint32_t p[4];
                    std::memcpy(&p[0], q, 8);
                    std::memcpy(&p[2], q + texPitch, 8);
                    shade(row[x], p, (u >> 9) & 127, (v >> 9) & 127, mod);
                }
            }
            edge(ib, xb);
        }
    };
    inBands(firstRow, endRow, static_cast<long>(endRow - firstRow) * (std::min(x1, keep.x1) - std::max(x0, keep.x0)), band);
}

}  // namespace eng
