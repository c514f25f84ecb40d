#include "platform/render/resample.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

std::vector<uint8_t> resizeRgba(const uint8_t* src, int sw, int sh, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
    const Taps tx = taps(sw, dw), ty = taps(sh, dh);

    // Down first, into one premultiplied row of the old width, then across into the new row.
    std::vector<uint8_t> result(static_cast<std::size_t>(dw) * dh * 4);
    std::vector<float> down(static_cast<std::size_t>(sw) * 4);
    for (int j = 0; j < dh; ++j) {
        std::fill(down.begin(), down.end(), 0.f);
        const float* wy = ty.weight.data() + ty.offset[j];
        for (int k = 0; k < ty.count[j]; ++k) {
            const uint8_t* s = src + static_cast<std::size_t>(ty.first[j] + k) * sw * 4;
            const float wk = wy[k];
            for (int x = 0; x < sw; ++x) {
                const float a = wk * s[x * 4 + 3];
                const float pa = a * (1.f / 255.f);
                down[x * 4 + 0] += pa * s[x * 4 + 0];
                down[x * 4 + 1] += pa * s[x * 4 + 1];
                down[x * 4 + 2] += pa * s[x * 4 + 2];
                down[x * 4 + 3] += a;
            }
        }
        uint8_t* out = result.data() + static_cast<std::size_t>(j) * dw * 4;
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
    return result;
}

}  // namespace eng
