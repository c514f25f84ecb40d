// Where a frame differs on the screen from the one shown before it: the boxes to draw again so
// that a target keeping the last frame's pixels shows the new one, as if it were drawn whole. On a
// large screen most of a frame's cost is copying the backdrop and blending over it; a frame where
// a toy moves changes a small part of it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/screen_box.h"

namespace eng {

// Drawing the whole frame is worth it once the boxes cover this share of the screen.
inline constexpr float kWholeFrameShare = 0.6f;

// The boxes (disjoint, within the screen, maybe none) that `next` must be drawn in over `shown`,
// drawn with `how` per command (DrawList::drawOn). False when it is to be drawn whole: another
// size, scene, background or camera, or boxes covering most of the screen.
bool frameDamage(const DrawList& shown, std::span<const uint8_t> how, const DrawList& next, std::vector<ScreenBox>& out);

}  // namespace eng
