// A picture turned or mirrored, drawn straight onto a screen's 32-bit pixels: each screen pixel
// the picture covers samples it bilinearly, only where the screen is (SDL's software renderer
// would make a turned copy of the whole picture every frame). Plain pixels in and out, no SDL,
// so that a bare program can draw the same way.
#pragma once

#include <cstdint>

#include "platform/render/screen_box.h"

namespace eng {

// Draws the w x h picture `src` (tw x th texels, `srcPitch` bytes a row, 0xAARRGGBB words,
// straight alpha) centred at (cx, cy) on `dst` (W x H pixels, `dstPitch` bytes a row, the same
// layout, y down), w x h pixels large, turned counter-clockwise by `angleDeg` as the eye sees
// it, mirrored along its own axes by flipH / flipV, multiplied by `tint` (red, green, blue,
// alpha; 255 each: none) and blended over what is there. Large ones are drawn in bands of rows
// on up to four cores. With `clip`, only the pixels inside it are written, each exactly as it
// would be without (so that part of a frame can be drawn again on its own).
void drawTurned(const uint8_t* src, int tw, int th, int srcPitch, uint8_t* dst, int W, int H, int dstPitch, float cx,
                float cy, float w, float h, float angleDeg, bool flipH, bool flipV, const uint8_t (&tint)[4],
                const ScreenBox* clip = nullptr);

}  // namespace eng
