#include "platform/scene/class_state.h"

#include <utility>
#include <vector>

namespace eng::classstate {

namespace {
// Filled while the program's statics are made, before main: a function's static, so that it
// exists before the first registration whatever order the sources start in.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetAll() {
    for (auto& r : resets()) r();
}

}  // namespace eng::classstate
