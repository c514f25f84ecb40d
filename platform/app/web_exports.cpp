// What the page's tests ask the running game: its state dump, and where a world point is on the
// canvas (0..1 from the top-left, as touches are given). Only the browser build has them.
#include "platform/app/window_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "platform/app/dump.h"
#include "platform/app/script_runner.h"
#include "platform/scene/engine.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* game_dump() {
    static std::string text;
    eng::Engine* e = eng::webEngine();
    text = e ? eng::dumpState(*e).dump() : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* game_screen_point(double x, double y) {
    static std::string text;
    eng::Engine* running = eng::webEngine();
    if (!running) return "";
    eng::Engine& e = *running;
    eng::Vec2 s = eng::worldToScreen({static_cast<float>(x), static_cast<float>(y)});
    text = std::to_string(s.x / e.screenWidth()) + " " + std::to_string(1.0 - s.y / e.screenHeight());
    return text.c_str();
}
}
#endif
