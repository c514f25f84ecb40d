// Animation state machines by path (anim/NAME.json), read once and kept with their errors.
#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/core/log.h"

namespace eng {

// A path is read at most once: success or failure goes into a slot in anims_, and later calls
// answer from it. Null means the machine could not be used. Messages are added behind whatever the
// caller's list already holds.
const AnimController* Assets::animController(const std::string& path, std::vector<std::string>& errors) {
    auto it = anims_.find(path);
    if (it == anims_.end()) {
        Slot<AnimController> slot;
        std::string file = fileFor("anim", path, ".json");
        nlohmann::json j;
        std::string e;
        if (!validPath(path)) {
            slot.errors.push_back("state machine \"" + path + "\": not a valid resource path");
        } else if (!readJson(file, j, e)) {
            slot.errors.push_back("state machine \"" + path + "\": " + e);
        } else {
            LoadContext ctx(engine_, file);
            auto c = parseAnimController(j, ctx);
            // One error drops the whole machine, so no caller sees a half-read one.
            if (ctx.ok()) {
                c->path = path;
                slot.value = std::move(c);
            }
            slot.errors = ctx.errors();
        }
        it = anims_.emplace(path, std::move(slot)).first;
    }
    // Kept errors are handed out on every call, so a second user of a broken path hears of it too.
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.value.get();
}

const AnimController* Assets::animController(const std::string& path) {
    std::vector<std::string> errors;
    const AnimController* c = animController(path, errors);
    for (auto& e : errors) reportError(e);
    return c;
}

}  // namespace eng
