/*
 * Draws a gathered frame whole, in changed boxes or not at all, then keeps it for comparison with
 * the next.
 */
#include "platform/render/screen_update.h"

#include <utility>

#include "platform/render/frame_damage.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"

namespace eng {

bool ScreenUpdate::draw(Engine& engine, RenderTarget& target) {
    gatherScene(engine, target, next_);
    return show(next_, target);
}

bool ScreenUpdate::show(DrawList& frame, RenderTarget& target) {
    const bool kept = valid_ && target.textureResets() == resets_;
    if (kept && target.settled() && frame.sameAs(shown_)) return false;
    // Only where the pixels stayed as drawn can part of the frame go over them.
    const bool inPart = kept && target.keepsPixels() && frameDamage(shown_, how_, frame, boxes_);
    if (inPart) {
        target.clipTo(boxes_);
    } else {
        // frameDamage may have left boxes behind; lastBoxes() must report none for a whole draw.
        boxes_.clear();
    }
    frame.drawOn(target, &nextHow_);
    target.unclip();
    std::swap(shown_, frame);
    // Must move together with shown_, since frameDamage is given the two as a pair.
    std::swap(how_, nextHow_);
    resets_ = target.textureResets();
    valid_ = true;
    return true;
}

}  // namespace eng
