// Numbers read from people's text (command line, scripts): whole or refused, never rounded.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#ifdef __EMSCRIPTEN__
#include <cstdlib>
#include <string>
#endif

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
#ifdef __EMSCRIPTEN__
    // The browser's C++ library has no from_chars for doubles; strtod, held to the same form
    // (no spaces, no '+', no hexadecimal).
    if (s.empty() || s.find_first_of(" \t\n\r\f\v+xX") != std::string_view::npos) return false;
    std::string text(s);
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
#else
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
#endif
    out = v;
    return true;
}

}  // namespace eng
