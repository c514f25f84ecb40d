// Plain fills and copies of 32-bit pixels, rows split among cores: on a large screen a frame's
// clear and its backdrop are most of its memory traffic, more than one core moves in time.
#pragma once

#include <cstdint>

namespace eng {

// Sets w x h pixels from `dst` (`pitch` bytes a row) to `value`.
void fillPixels(uint8_t* dst, int pitch, int w, int h, uint32_t value);
// Copies w x h pixels from `src` to `dst`; the two do not overlap.
void copyPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h);

}  // namespace eng
