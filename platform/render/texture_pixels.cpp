#include "platform/render/texture_pixels.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/resample.h"

namespace eng {

namespace {

constexpr int kMaxSide = 16384;
constexpr uint32_t kUntinted = 0xFFFFFF;

// RGBA bytes to the texture layout in place. ARGB8888 on a little-endian machine is the bytes
// B, G, R, A: red and blue change places, bit for bit what SDL_ConvertPixels makes.
void toTextureLayout(uint8_t* px, int w, int h) {
    const std::size_t n = static_cast<std::size_t>(w) * h * 4;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    for (std::size_t i = 0; i < n; i += 4) std::swap(px[i], px[i + 2]);
#else
    std::vector<uint8_t> from(px, px + n);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, from.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, px, w * 4);
#endif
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
    if (tint != kUntinted) {
        const int m[3] = {static_cast<int>(tint >> 16), static_cast<int>((tint >> 8) & 255), static_cast<int>(tint & 255)};
        for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h * 4; i < n; i += 4)
            for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>((px[i + k] * m[k] + 127) / 255);
    }
    out.opaque = true;
    for (std::size_t i = 3, n = static_cast<std::size_t>(w) * h * 4; i < n && out.opaque; i += 4) out.opaque = px[i] == 255;
    toTextureLayout(px, w, h);
    out.ok = true;
    return out;
}

}  // namespace eng
