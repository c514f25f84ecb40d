// Running an input script (script.h) on an engine: its points go through the main camera, its
// frames take the run's frame time, its screenshots and dumps go to files.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace eng {

class Engine;
struct AppOptions;
struct ScriptCommand;

// Runs the commands in order; false if anything failed (a scene that does not load, a file not
// written), each reported on stderr with the line of `options.script`.
bool runScript(Engine& engine, const std::vector<ScriptCommand>& commands, const AppOptions& options);
// The back key: the scene's back button is pressed and released, if it has one.
void pressBack(Engine& engine);
// Where a world point is on the screen, in pixels from the bottom-left, through the main camera
// (without one, screen and world are the same).
Vec2 worldToScreen(Vec2 world);

}  // namespace eng
