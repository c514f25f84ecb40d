/*
 * Thin wrappers over one library parser, differing only in how malformed text comes back.
 */
#include "platform/core/json_text.h"

#include <nlohmann/json.hpp>

namespace eng {

nlohmann::json parseJson(const std::string& text) { return nlohmann::json::parse(text); }

nlohmann::json parseJsonOrDiscarded(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

}  // namespace eng
