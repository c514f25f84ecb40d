// The headless run: no window and no sound card, a fixed frame time, the seed given; a script,
// then a screenshot or a dump of the frame it ends on.
#pragma once

#include <memory>

namespace eng {

class Engine;
struct AppOptions;

// The engine of a headless run: virtual sound, the seed given, the screen size given.
std::unique_ptr<Engine> headlessEngine(const AppOptions& options);
// 0 when it went well; 1 when a scene did not load, a file was not written or the engine reported
// an error during the run; 2 when the script cannot be read.
int runHeadless(const AppOptions& options);

}  // namespace eng
