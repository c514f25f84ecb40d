/*
 * Parses one input as a scene or a template, and places and plays it only if the parser accepts
 * it.
 */
#include "prototype.h"

#include <nlohmann/json.hpp>

#include "fuzz_engine.h"
#include "platform/assets/assets.h"

namespace fuzzing {

void loadPrototype(const uint8_t* data, std::size_t size, bool isTemplate) {
    nlohmann::json j;
    if (!readJson(data, size, j)) return;
    eng::Engine& e = engine();
    std::vector<std::string> errors;
    auto proto = e.assets().parsePrototype(j, isTemplate ? "templates/fuzz.json" : "scenes/fuzz.json", isTemplate,
                                           errors);
    if (!proto) {
        if (errors.empty()) __builtin_trap();  // refused without saying why
        return;
    }
    std::vector<const eng::GameObject*> roots(proto->roots.begin(), proto->roots.end());
    e.instantiate(roots, true);
    e.frame(1.0 / 60);
    expectFiniteTransforms();
    // Both early returns come before anything is instantiated, so only this path has objects to
    // clear.
    clearScene();
}

}  // namespace fuzzing
