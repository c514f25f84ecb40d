// Numbers read from people's text (command line, scripts): whole or refused, never rounded.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace eng {

// A whole number in [lo, hi], written as digits with an optional leading '-'.
inline bool parseWhole(std::string_view s, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

inline bool parseUnsigned(std::string_view s, uint64_t& out) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// A finite decimal number.
inline bool parseNumber(std::string_view s, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace eng
