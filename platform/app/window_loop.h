// The game in a window: the window, the engine and the loop that feeds it events and paces its
// frames (frame_pacer.h). On a desktop the loop runs until the window closes; in a browser it is
// handed to the page's display frames and the call returns at once.
#pragma once

namespace eng {

class Engine;
struct AppOptions;

// 1 when there is no window or the first scene does not load.
int runWindowed(const AppOptions& options);

#ifdef __EMSCRIPTEN__
// The engine of the game running in the page, for the page's own questions (web_exports.cpp);
// null before it started.
Engine* webEngine();
#endif

}  // namespace eng
