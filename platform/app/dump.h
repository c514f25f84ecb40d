// The state dump: one JSON object describing the running game, for bug reports and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// Keys keep the documented order, so a dump reads top to bottom.
nlohmann::ordered_json dumpState(Engine& engine);

}  // namespace eng
