// Start-up is timed from the launch: bench_compare puts its steady clock (nanoseconds) in
// TOYBOX_LAUNCH_NS as it starts a program, and the program reads the clock again once its first
// frame is shown, so the figure includes loading the binary and its libraries.
#pragma once

#include <chrono>
#include <cstdlib>

// Milliseconds since the launch, or -1 when not started that way.
inline double msSinceLaunch() {
    const char* s = std::getenv("TOYBOX_LAUNCH_NS");
    if (!s || !*s) return -1;
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(now - std::strtoll(s, nullptr, 10)) / 1e6;
}
