#include "platform/render/pixel_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/bands.h"

namespace eng {

namespace {
// A pixel copied or filled is a small part of a pixel sampled (what inBands weighs work in):
// only a large screen's worth is worth waking other cores for.
constexpr long kPixelsPerSampled = 16;
}  // namespace

void fillPixels(uint8_t* dst, int pitch, int w, int h, uint32_t value) {
    if (w <= 0 || h <= 0) return;
    inBands(0, h, static_cast<long>(w) * h / kPixelsPerSampled, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * pitch);
            std::fill_n(row, w, value);
        }
    });
}

void copyPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    inBands(0, h, static_cast<long>(w) * h / kPixelsPerSampled, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitch, src + static_cast<std::ptrdiff_t>(y) * srcPitch, bytes);
    });
}

}  // namespace eng
