#include "platform/render/resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Enlarging both ways is SDL's linear stretch (as its SSE2 code does it), done here in bands of
// rows so that a large background is enlarged on several cores: the same fixed-point steps, the
// same 7-bit weights, nothing rounded until the end (tests compare the two pixel for pixel); the
// same in a browser, where SDL would round between its two steps. On premultiplied pixels, so
// that transparent ones add no colour.
constexpr int kFracBits = 7, kFracOne = 1 << kFracBits;

// Along one side: new pixel i mixes old pixels first[i] and first[i] + 1 (or first[i] alone at
// the edges), the second weighted by frac[i] out of kFracOne.
struct LinearTaps {
    std::vector<int> first, second, frac;
};

LinearTaps linearTaps(int from, int to) {
    LinearTaps t;
    t.first.resize(to);
    t.second.resize(to);
    t.frac.resize(to);
    // Sixteen bits of fraction; new pixel centres at half steps, rounded as SDL rounds them.
    const std::int64_t step = (static_cast<std::int64_t>(from) << 16) / to;
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < to; ++i) {
        const std::int64_t fp = start + i * step;
        const int index = fp < 0 ? -1 : static_cast<int>(fp >> 16);
        if (fp < 0 || from < 2) {
            t.first[i] = t.second[i] = 0;
        } else if (index > from - 2) {
            t.first[i] = t.second[i] = from - 1;
        } else {
            t.first[i] = index;
            t.second[i] = index + 1;
            t.frac[i] = static_cast<int>((fp >> (16 - kFracBits)) & (kFracOne - 1));
        }
    }
    return t;
}

Pixels enlarge(const uint8_t* src, int sw, int sh, int dw, int dh) {
    const std::size_t n = static_cast<std::size_t>(sw) * sh * 4;
    bool opaque = true;
    for (std::size_t i = 3; i < n && opaque; i += 4) opaque = src[i] == 255;
    const LinearTaps tx = linearTaps(sw, dw), ty = linearTaps(sh, dh);
    // Back to straight alpha, by a table of reciprocals rather than a division a pixel.
    uint32_t inverse[256] = {0};
    for (int a = 1; a < 256; ++a) inverse[a] = (255u << 16) / static_cast<uint32_t>(a);
    const std::size_t rowLen = static_cast<std::size_t>(sw) * 4;
    Pixels out(static_cast<std::size_t>(dw) * dh * 4);  // every byte written below
    // Across first, each old row once a band into a ring of two, then down: the sum is the same
    // as SDL's down-then-across, whole numbers all the way, and the down step is a plain loop.
    const std::size_t newLen = static_cast<std::size_t>(dw) * 4;
    inBands(0, dh, static_cast<long>(dw) * dh, [&](int top, int bottom) {
        std::vector<uint16_t> ring(newLen * 2);
        std::vector<uint8_t> premultiplied(opaque ? 0 : rowLen);
        int held[2] = {-1, -1};
        auto across = [&](int y) -> const uint16_t* {
            uint16_t* row = ring.data() + newLen * (y & 1);
            if (held[y & 1] == y) return row;
            held[y & 1] = y;
            const uint8_t* s = src + static_cast<std::size_t>(y) * rowLen;
            if (!opaque) {
                for (std::size_t k = 0; k < rowLen; k += 4) {
                    const unsigned a = s[k + 3];
                    for (int c = 0; c < 3; ++c) premultiplied[k + c] = static_cast<uint8_t>((s[k + c] * a + 127) / 255);
                    premultiplied[k + 3] = static_cast<uint8_t>(a);
                }
                s = premultiplied.data();
            }
            for (int i = 0; i < dw; ++i) {
                const uint8_t* l = s + static_cast<std::size_t>(tx.first[i]) * 4;
                const uint8_t* r = s + static_cast<std::size_t>(tx.second[i]) * 4;
                const unsigned wr = static_cast<unsigned>(tx.frac[i]), wl = kFracOne - wr;
                for (int c = 0; c < 4; ++c) row[i * 4 + c] = static_cast<uint16_t>(wl * l[c] + wr * r[c]);
            }
            return row;
        };
        for (int j = top; j < bottom; ++j) {
            const uint16_t* a = across(ty.first[j]);
            const uint16_t* b = across(ty.second[j]);
            const uint32_t fb = static_cast<uint32_t>(ty.frac[j]), fa = kFracOne - fb;
            uint8_t* o = out.data() + static_cast<std::size_t>(j) * newLen;
            for (std::size_t k = 0; k < newLen; ++k) o[k] = static_cast<uint8_t>((fa * a[k] + fb * b[k]) >> (2 * kFracBits));
            if (opaque) continue;
            for (std::size_t k = 0; k < newLen; k += 4) {
                const uint32_t alpha = o[k + 3];
                if (alpha == 255) continue;
                for (int c = 0; c < 3; ++c)
                    o[k + c] = static_cast<uint8_t>(std::min<uint32_t>(255u, (o[k + c] * inverse[alpha] + 32768u) >> 16));
            }
        }
    });
    return out;
}

}  // namespace

Pixels resizeRgba(const uint8_t* src, int sw, int sh, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
    if (dw >= sw && dh >= sh && (dw > sw || dh > sh)) {
        return enlarge(src, sw, sh, dw, dh);
    }
    const Taps tx = taps(sw, dw), ty = taps(sh, dh);

    // Down first, into one premultiplied row of the old width, then across into the new row. The
    // old rows are premultiplied once each (once a band), into a ring that holds the most a new row
    // needs (their runs only move forwards). A large picture's new rows are made in bands.
    int most = 1;
    for (int c : ty.count) most = std::max(most, c);
    const std::size_t rowLen = static_cast<std::size_t>(sw) * 4;
    Pixels result(static_cast<std::size_t>(dw) * dh * 4);  // every byte written below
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
    };
    // The work is the old pixels read, which shrinking a large picture makes many.
    inBands(0, dh, static_cast<long>(sw) * sh, band);
    return result;
}

}  // namespace eng
