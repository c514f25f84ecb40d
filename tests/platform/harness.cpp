#include "harness.h"

#include <nlohmann/json.hpp>

namespace testing_support {

std::vector<std::string> EngineTest::loadJson(const std::string& text) {
    std::vector<std::string> errors;
    auto proto = engine->assets().parsePrototype(nlohmann::json::parse(text), "inline.json", false, errors);
    if (proto) {
        std::vector<const eng::GameObject*> roots(proto->roots.begin(), proto->roots.end());
        engine->instantiate(roots, true);
        kept_.push_back(std::move(proto));
    }
    return errors;
}

}  // namespace testing_support
