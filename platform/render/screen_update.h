// A window's frames drawn only where they change what it shows. A scene at rest (a room waiting
// for a tap, a finished puzzle) would otherwise be drawn and presented sixty times a second for
// the same pixels, which on a tablet is the battery; and a frame where one toy moves would copy
// the whole backdrop again, which on a large screen is most of the frame's time. Each frame is
// gathered as a draw list and compared with the one on the screen: an unchanged one is neither
// drawn nor presented; on a target that keeps its pixels only the boxes where the two differ are
// drawn again (frame_damage.h), else the whole frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/screen_box.h"

namespace eng {

class Engine;
class RenderTarget;

class ScreenUpdate {
public:
    // Draws the scene's frame on `target` unless the target shows it already: the same draw list
    // as the last one drawn, on a target that keeps what it was shown (settled, nothing lost).
    // True if it drew: the frame is then to be presented.
    bool draw(Engine& engine, RenderTarget& target);
    // The same for a frame gathered already (taken: `frame` is left with an old list).
    bool show(DrawList& frame, RenderTarget& target);
    // What the window shows is lost or out of date (uncovered, resized, restored, a renderer
    // reset): the next frame is drawn whole whatever it holds.
    void invalidate() { valid_ = false; }
    // Of the last frame drawn: the boxes it was drawn in, none if it was drawn whole.
    const std::vector<ScreenBox>& lastBoxes() const { return boxes_; }

private:
    DrawList shown_, next_;
    std::vector<uint8_t> how_, nextHow_;  // how each command of shown_ was drawn
    std::vector<ScreenBox> boxes_;
    uint64_t resets_ = 0;  // the target's texture resets when shown_ was drawn
    bool valid_ = false;
};

}  // namespace eng
