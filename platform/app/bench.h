#pragma once

namespace eng {
struct AppOptions;
// --bench: per scene, load time, median headless frame, median rendered frame (software,
// 1280x720) and peak memory; then the start-up time to the first drawn frame.
int runBench(const AppOptions& options);
}  // namespace eng
