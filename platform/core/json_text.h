// Reading JSON text. nlohmann-json's parser is by far its slowest part to compile, so it is
// compiled once, in json_text.cpp; every source that reads JSON text calls these.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The JSON of `text`; throws nlohmann::json::parse_error (with the byte of the fault) when it
// is not well formed, or holds a number past the range of a double (1e400).
nlohmann::json parseJson(const std::string& text);

// The JSON of `text`, or a discarded value (is_discarded()) when it is not well formed.
nlohmann::json parseJsonOrDiscarded(const std::string& text);

}  // namespace eng
