#include "game_test.h"

#include <nlohmann/json.hpp>

namespace gametest {

std::vector<std::string> AppRun::add(const std::string& text) {
    std::vector<std::string> errors;
    auto proto = engine_->assets().parsePrototype(nlohmann::json::parse(text), "inline.json", false, errors);
    if (proto) {
        std::vector<const eng::GameObject*> roots(proto->roots.begin(), proto->roots.end());
        engine_->instantiate(roots, true);
        kept_.push_back(std::move(proto));
    }
    return errors;
}

}  // namespace gametest
