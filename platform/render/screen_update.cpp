#include "platform/render/screen_update.h"

#include <utility>

#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"

namespace eng {

bool ScreenUpdate::draw(Engine& engine, RenderTarget& target) {
    gatherScene(engine, target, next_);
    if (valid_ && target.settled() && next_.sameAs(shown_)) return false;
    next_.drawOn(target);
    std::swap(shown_, next_);
    valid_ = true;
    return true;
}

}  // namespace eng
