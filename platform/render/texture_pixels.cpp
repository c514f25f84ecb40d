#include "platform/render/texture_pixels.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/resample.h"

namespace eng {

namespace {

constexpr int kMaxSide = 16384;
constexpr uint32_t kUntinted = 0xFFFFFF;

// RGBA bytes to the texture layout in place, and whether every pixel is opaque. ARGB8888 on a
// little-endian machine is the bytes B, G, R, A: red and blue change places, bit for bit what
// SDL_ConvertPixels makes. One pass over whole pixels, which the compiler vectorises (a
// backdrop shown on a 1280 x 720 screen has 1.7 million).
bool toTextureLayout(uint8_t* px, int w, int h) {
    const std::size_t count = static_cast<std::size_t>(w) * h;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    uint32_t all = ~0u;  // the bits every pixel has
    for (std::size_t i = 0; i < count; ++i) {
        uint32_t p;  // R in the low byte, A in the high one
        std::memcpy(&p, px + i * 4, 4);
        all &= p;
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(px + i * 4, &p, 4);
    }
    return (all >> 24) == 0xFFu;
#else
    bool opaque = true;
    for (std::size_t i = 3; i < count * 4 && opaque; i += 4) opaque = px[i] == 255;
    std::vector<uint8_t> from(px, px + count * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, from.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, px, w * 4);
    return opaque;
#endif
}

}  // namespace

TexturePixels texturePixelsInto(const Image& img, int w, int h, uint32_t tint, const std::function<uint8_t*()>& where,
                                bool keepPicture) {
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
    uint8_t* const to = where ? where() : nullptr;
    const bool giveUp = !img.file.empty() && !keepPicture;  // read again from the file when needed
    if (to && !own) {
        resizeRgba(img.rgba.data(), img.width, img.height, to, w, h);
    } else if (to) {
        std::memcpy(to, img.rgba.data(), bytes);
    } else if (!own) {
        out.made = resizeRgba(img.rgba.data(), img.width, img.height, w, h);
    } else if (giveUp) {
        out.taken.swap(img.rgba);
    } else {
        out.made.assign(img.rgba.begin(), img.rgba.end());
    }
    if (giveUp) Pixels().swap(img.rgba);
    uint8_t* px = to ? to : out.taken.empty() ? out.made.data() : out.taken.data();
    if (tint != kUntinted) {
        const int m[3] = {static_cast<int>(tint >> 16), static_cast<int>((tint >> 8) & 255), static_cast<int>(tint & 255)};
        for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h * 4; i < n; i += 4)
            for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>((px[i + k] * m[k] + 127) / 255);
    }
    out.opaque = toTextureLayout(px, w, h);
    out.ok = true;
    return out;
}

TexturePixels texturePixels(const Image& img, int w, int h, uint32_t tint, bool keepPicture) {
    return texturePixelsInto(img, w, h, tint, {}, keepPicture);
}

}  // namespace eng
