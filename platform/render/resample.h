// Resizing RGBA pictures once, for drawing them 1:1 at the size they are shown.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// `src` is sw x sh RGBA8 with straight alpha, top row first; the result is dw x dh the same way.
// Shrinking averages the area each new pixel covers (nothing is skipped, so thin lines and small
// text stay); enlarging interpolates linearly. Colours are weighted by their alpha, so transparent
// pixels add no colour to the edges.
std::vector<uint8_t> resizeRgba(const uint8_t* src, int sw, int sh, int dw, int dh);
// The same into `result`, dw x dh pixels four bytes each, a row right after the other (the
// memory of a texture about to be made, say).
void resizeRgba(const uint8_t* src, int sw, int sh, uint8_t* result, int dw, int dh);

}  // namespace eng
