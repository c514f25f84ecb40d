// A window's frames drawn only when they change what it shows. A scene at rest (a room waiting
// for a tap, a finished puzzle) would otherwise be drawn and presented sixty times a second for
// the same pixels, which on a tablet is the battery. Each frame is gathered as a draw list and
// compared with the one on the screen; only a different one is drawn and presented.
#pragma once

#include "platform/render/draw_list.h"

namespace eng {

class Engine;
class RenderTarget;

class ScreenUpdate {
public:
    // Draws the scene's frame on `target` unless the target shows it already: the same draw list
    // as the last one drawn, on a target that keeps what it was shown (settled, nothing lost).
    // True if it drew: the frame is then to be presented.
    bool draw(Engine& engine, RenderTarget& target);
    // What the window shows is lost or out of date (uncovered, resized, restored, a renderer
    // reset): the next frame is drawn whatever it holds.
    void invalidate() { valid_ = false; }

private:
    DrawList shown_, next_;
    bool valid_ = false;
};

}  // namespace eng
