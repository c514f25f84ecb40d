// The state dump: one JSON object describing the running game, for bug reports and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

nlohmann::json dumpState(Engine& engine);

}  // namespace eng
