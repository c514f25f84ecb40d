// A texture's pixels made ready: the picture decoded if it must be, scaled to the size it is
// shown at, tinted, in the texture's own layout, into a buffer of their own or straight into a
// texture's memory. Safe on a worker thread for pictures no other thread touches, so that a new
// scene's textures can be readied side by side.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace eng {

// The renderer's texture layout: ARGB8888, a 32-bit pixel each (SDL's fastest to copy from).
struct TexturePixels {
    bool ok = false;
    // When not ok, for the caller to report: why the picture could not be read again (if it
    // could not), and why there is no texture.
    std::string decodeError, why;
    bool opaque = false;
    int w = 0, h = 0;
    // w x h pixels, w * 4 bytes a row: the picture's own buffer taken over when it is shown at
    // its own size untinted, else a buffer made for them.
    Pixels taken;
    std::vector<uint8_t> made;
    const uint8_t* data() const { return taken.empty() ? made.data() : taken.data(); }
};

// `img` at w x h pixels multiplied by `tint` (0xRRGGBB; 0xFFFFFF none). A file's picture gives up
// its decoded pixels (read again from the file when needed) unless `keepPicture` (another texture
// of it is made next); one made in memory keeps them.
TexturePixels texturePixels(const Image& img, int w, int h, uint32_t tint, bool keepPicture = false);
// The same written where `where()` says once the picture is decoded and the size checked: w x h
// pixels four bytes each with no gap between rows (a texture's own memory, so that its pixels
// are not made twice; the result then holds none of its own), or null (or no `where`) for a
// buffer of the result's own.
TexturePixels texturePixelsInto(const Image& img, int w, int h, uint32_t tint, const std::function<uint8_t*()>& where,
                                bool keepPicture = false);

}  // namespace eng
