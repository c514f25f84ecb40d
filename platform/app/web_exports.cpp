// What the page's tests ask the running game: its state dump, and where a world point, an
// object's picture or the play area the scene is laid out for is in the canvas' box on the page (0..1 from the top-left, as touches are
// given: through the quarter turn on a screen held upright). Only the browser build has them.
#include "platform/app/window_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/dump.h"
#include "platform/app/script_runner.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace {

// A world point as a fraction of the canvas' box on the page.
void pagePoint(eng::Engine& e, float x, float y, double& fx, double& fy) {
    eng::Vec2 s = eng::worldToScreen({x, y});
    fx = s.x / e.screenWidth();
    fy = 1.0 - s.y / e.screenHeight();
    // On a page turned upright the picture's (fx, fy) is at (1 - fy, fx) of the canvas' box.
    if (EM_ASM_INT({ return Module.screen && Module.screen.turned ? 1 : 0; })) {
        const double px = 1.0 - fy, py = fx;
        fx = px;
        fy = py;
    }
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* game_dump() {
    static std::string text;
    eng::Engine* e = eng::webEngine();
    text = e ? eng::dumpState(*e).dump() : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* game_screen_point(double x, double y) {
    static std::string text;
    eng::Engine* e = eng::webEngine();
    if (!e) return "";
    double fx = 0, fy = 0;
    pagePoint(*e, static_cast<float>(x), static_cast<float>(y), fx, fy);
    text = std::to_string(fx) + " " + std::to_string(fy);
    return text.c_str();
}
// Where the page writes an object's name for game_screen_box (no allocation from the page).
EMSCRIPTEN_KEEPALIVE char* game_name_buffer() {
    static char name[256];
    return name;
}
// The box of the picture of the active object named in game_name_buffer(): "left top right
// bottom", or "" if it has none.
EMSCRIPTEN_KEEPALIVE const char* game_screen_box() {
    static std::string text;
    text.clear();
    eng::Engine* e = eng::webEngine();
    eng::GameObject* o = e ? e->find(game_name_buffer()) : nullptr;
    if (!o) return "";
    eng::Bounds b;
    if (auto* sr = o->getComponent<eng::SpriteRenderer>()) b = sr->bounds();
    else if (auto* ui = o->getComponent<eng::UIImage>()) b = ui->bounds();
    else return "";
    double ax = 0, ay = 0, bx = 0, by = 0;
    pagePoint(*e, b.min().x, b.min().y, ax, ay);
    pagePoint(*e, b.max().x, b.max().y, bx, by);
    text = std::to_string(std::min(ax, bx)) + " " + std::to_string(std::min(ay, by)) + " " +
           std::to_string(std::max(ax, bx)) + " " + std::to_string(std::max(ay, by));
    return text.c_str();
}
// The play area on screen: the scenes are laid out for screens from 4:3 to 21:9, so what the
// main camera shows of its world on a 4:3 screen or wider is play; a narrower screen sees the
// world beyond that above and below. As a box: "left top right bottom", or "" without a camera.
EMSCRIPTEN_KEEPALIVE const char* game_play_area() {
    static std::string text;
    text.clear();
    eng::Engine* e = eng::webEngine();
    eng::Camera* cam = e ? eng::Camera::main() : nullptr;
    if (!cam || !cam->orthographic) return "";
    const float laidOut = std::fmax(cam->orthographicSize, cam->minHalfWidth / (4.f / 3.f));
    const float hh = std::fmin(laidOut, cam->halfHeight()), hw = cam->halfHeight() * cam->aspect();
    const eng::Vec3 c = cam->transform().position();
    double ax = 0, ay = 0, bx = 0, by = 0;
    pagePoint(*e, c.x - hw, c.y - hh, ax, ay);
    pagePoint(*e, c.x + hw, c.y + hh, bx, by);
    text = std::to_string(std::min(ax, bx)) + " " + std::to_string(std::min(ay, by)) + " " +
           std::to_string(std::max(ax, bx)) + " " + std::to_string(std::max(ay, by));
    return text.c_str();
}
}
#endif
