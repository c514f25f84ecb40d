#include "platform/render/texture_pixels.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <utility>

#include "platform/render/bands.h"
#include "platform/render/resample.h"

namespace eng {

namespace {

constexpr int kMaxSide = 16384;
constexpr uint32_t kUntinted = 0xFFFFFF;

// Tinting, the texture's layout and the opacity scan are a few operations a pixel, a small part
// of one sampled (what inBands weighs work in): only a large picture is worth other cores.
constexpr long kPixelsPerSampled = 4;

// Multiplies the RGBA bytes by `tint`, puts them in the texture's layout (ARGB8888 on a
// little-endian machine is the bytes B, G, R, A: red and blue change places, bit for bit what
// SDL_ConvertPixels makes) and says whether every pixel is opaque: one pass, in bands.
bool finishPixels(uint8_t* px, int w, int h, uint32_t tint) {
    const int m[3] = {static_cast<int>(tint >> 16), static_cast<int>((tint >> 8) & 255), static_cast<int>(tint & 255)};
    const std::size_t rowLen = static_cast<std::size_t>(w) * 4;
    std::atomic<bool> opaque{true};
    inBands(0, h, static_cast<long>(w) * h / kPixelsPerSampled, [&](int top, int bottom) {
        bool allOpaque = true;
        uint8_t* end = px + rowLen * bottom;
        for (uint8_t* p = px + rowLen * top; p < end; p += 4) {
            if (tint != kUntinted)
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((p[k] * m[k] + 127) / 255);
            allOpaque = allOpaque && p[3] == 255;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
            std::swap(p[0], p[2]);
#endif
        }
        if (!allOpaque) opaque = false;
    });
#if SDL_BYTEORDER != SDL_LIL_ENDIAN
    std::vector<uint8_t> from(px, px + rowLen * h);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, from.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, px, w * 4);
#endif
    return opaque;
}

}  // namespace

TexturePixels texturePixels(const Image& img, int w, int h, uint32_t tint, bool keepPicture) {
    TexturePixels out;
    out.w = w;
    out.h = h;
    const std::size_t bytes = static_cast<std::size_t>(std::max(img.width, 0)) * std::max(img.height, 0) * 4;
    const bool own = w == img.width && h == img.height;
    reloadPixels(img, out.decodeError);
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < bytes) {
        out.why = "no pixels";
        return out;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        out.why = "bad size " + std::to_string(w) + "x" + std::to_string(h);
        return out;
    }
    const bool giveUp = !img.file.empty() && !keepPicture;  // read again from the file when needed
    if (!own) {
        out.made = resizeRgba(img.rgba.data(), img.width, img.height, w, h);
    } else if (giveUp) {
        out.taken.swap(img.rgba);
    } else {
        out.made.assign(img.rgba.begin(), img.rgba.end());
    }
    if (giveUp) Pixels().swap(img.rgba);
    uint8_t* px = out.taken.empty() ? out.made.data() : out.taken.data();
    out.opaque = finishPixels(px, w, h, tint);
    out.ok = true;
    return out;
}

}  // namespace eng
