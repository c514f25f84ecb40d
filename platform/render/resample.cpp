#include "platform/render/resample.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/render/bands.h"

namespace eng {

namespace {

// Where each new pixel along one side takes its value from: a run of old pixels with weights
// that add up to one.
struct Taps {
    std::vector<int> first, count;
    std::vector<float> weight;  // count[i] weights for new pixel i, one after the other
    std::vector<int> offset;    // where new pixel i's weights start
};

Taps taps(int from, int to) {
    Taps t;
    t.first.resize(to);
    t.count.resize(to);
    t.offset.resize(to);
    const double scale = static_cast<double>(from) / to;  // old pixels per new pixel
    for (int i = 0; i < to; ++i) {
        t.offset[i] = static_cast<int>(t.weight.size());
        if (scale >= 1.0) {
            // The interval [i, i + 1) of the new side covers [a, b) of the old one.
            const double a = i * scale, b = (i + 1) * scale;
            const int lo = static_cast<int>(std::floor(a)), hi = std::min(from, static_cast<int>(std::ceil(b)));
            t.first[i] = lo;
            for (int k = lo; k < hi; ++k)
                t.weight.push_back(static_cast<float>((std::min(b, k + 1.0) - std::max(a, static_cast<double>(k))) / scale));
        } else {
            // Between the two old pixel centres around the new one, the edges held.
            const double c = (i + 0.5) * scale - 0.5;
            const int lo = static_cast<int>(std::floor(c));
            const float f = static_cast<float>(c - lo);
            const int a = std::clamp(lo, 0, from - 1), b = std::clamp(lo + 1, 0, from - 1);
            t.first[i] = a;
            if (a == b) {
                t.weight.push_back(1.f);
            } else {
                t.weight.push_back(1.f - f);
                t.weight.push_back(f);
            }
        }
        t.count[i] = static_cast<int>(t.weight.size()) - t.offset[i];
    }
    return t;
}

uint8_t to8(float v) {
    v += 0.5f;
    return static_cast<uint8_t>(static_cast<int>(v < 255.f ? v : 255.f));
}

// Enlarging both ways is SDL's own linear stretch (several times faster than the general path),
// on premultiplied pixels so that transparent ones add no colour, into `out` (dw x dh). False if
// SDL cannot.
bool enlarge(const uint8_t* src, int sw, int sh, uint8_t* out, int dw, int dh) {
    const std::size_t n = static_cast<std::size_t>(sw) * sh * 4;
    bool opaque = true;
    for (std::size_t i = 3; i < n && opaque; i += 4) opaque = src[i] == 255;
    std::vector<uint8_t> pm;
    if (!opaque) {
        pm.assign(src, src + n);
        for (std::size_t i = 0; i < n; i += 4)
            if (pm[i + 3] != 255)
                for (int c = 0; c < 3; ++c) pm[i + c] = static_cast<uint8_t>((pm[i + c] * pm[i + 3] + 127) / 255);
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(opaque ? src : pm.data()), sw, sh, 32,
                                                           sw * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out, dw, dh, 32, dw * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!ok) return false;
    if (opaque) return true;
    // Back to straight alpha, by a table of reciprocals rather than a division a pixel.
    uint32_t inverse[256] = {0};
    for (int a = 1; a < 256; ++a) inverse[a] = (255u << 16) / static_cast<uint32_t>(a);
    for (std::size_t i = 0, end = static_cast<std::size_t>(dw) * dh * 4; i < end; i += 4) {
        const uint32_t a = out[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            out[i + c] = static_cast<uint8_t>(std::min<uint32_t>(255u, (out[i + c] * inverse[a] + 32768u) >> 16));
    }
    return true;
}

}  // namespace

std::vector<uint8_t> resizeRgba(const uint8_t* src, int sw, int sh, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
    std::vector<uint8_t> result(static_cast<std::size_t>(dw) * dh * 4);
    resizeRgba(src, sw, sh, result.data(), dw, dh);
    return result;
}

void resizeRgba(const uint8_t* src, int sw, int sh, uint8_t* result, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    if (dw >= sw && dh >= sh && (dw > sw || dh > sh) && enlarge(src, sw, sh, result, dw, dh)) return;
    const Taps tx = taps(sw, dw), ty = taps(sh, dh);

    // Down first, into one premultiplied row of the old width, then across into the new row. The
    // old rows are premultiplied once each (once a band), into a ring that holds the most a new row
    // needs (their runs only move forwards). A large picture's new rows are made in bands.
    int most = 1;
    for (int c : ty.count) most = std::max(most, c);
    const std::size_t rowLen = static_cast<std::size_t>(sw) * 4;
    auto band = [&](int top, int bottom) {
        std::vector<float> ring(rowLen * most);
        std::vector<int> held(most, -1);
        auto premultiplied = [&](int y) -> const float* {
            float* row = ring.data() + rowLen * (y % most);
            if (held[y % most] == y) return row;
            held[y % most] = y;
            const uint8_t* s = src + static_cast<std::size_t>(y) * rowLen;
            for (int x = 0; x < sw; ++x) {
                const float a = s[x * 4 + 3], pa = a * (1.f / 255.f);
                row[x * 4 + 0] = pa * s[x * 4 + 0];
                row[x * 4 + 1] = pa * s[x * 4 + 1];
                row[x * 4 + 2] = pa * s[x * 4 + 2];
                row[x * 4 + 3] = a;
            }
            return row;
        };
        std::vector<float> down(rowLen);
        for (int j = top; j < bottom; ++j) {
            const float* wy = ty.weight.data() + ty.offset[j];
            const float* first = premultiplied(ty.first[j]);
            const float w0 = wy[0];
            for (std::size_t n = 0; n < rowLen; ++n) down[n] = w0 * first[n];
            for (int k = 1; k < ty.count[j]; ++k) {
                const float* row = premultiplied(ty.first[j] + k);
                const float wk = wy[k];
                for (std::size_t n = 0; n < rowLen; ++n) down[n] += wk * row[n];
            }
            uint8_t* out = result + static_cast<std::size_t>(j) * dw * 4;
            for (int i = 0; i < dw; ++i) {
                float acc[4] = {0, 0, 0, 0};
                const float* w = tx.weight.data() + tx.offset[i];
                const float* p = down.data() + static_cast<std::size_t>(tx.first[i]) * 4;
                for (int k = 0; k < tx.count[i]; ++k, p += 4)
                    for (int c = 0; c < 4; ++c) acc[c] += w[k] * p[c];
                // Back to straight alpha.
                // Every value is within 0..255 but for rounding: only the top needs a bound.
                const float un = acc[3] > 0.f ? 255.f / acc[3] : 0.f;
                for (int c = 0; c < 3; ++c) out[i * 4 + c] = to8(acc[c] * un);
                out[i * 4 + 3] = to8(acc[3]);
            }
        }
    };
    // The work is the old pixels read, which shrinking a large picture makes many.
    inBands(0, dh, static_cast<long>(sw) * sh, band);
}

}  // namespace eng
