#include "platform/app/web_screen.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

namespace eng {

namespace {

bool pageTurned() { return EM_ASM_INT({ return Module.screen && Module.screen.turned ? 1 : 0; }) != 0; }

// The canvas is turned a quarter clockwise: its top edge runs down the page's right side. A
// point at (sx, sy) of the page's box (0..1 from its top-left) is at (sy, 1 - sx) of the picture.
void turn(float& x, float& y) {
    const float sx = x, sy = y;
    x = sy;
    y = 1.f - sx;
}

}  // namespace

bool followPageScreen(SDL_Window* window) {
    const int w = EM_ASM_INT({ return Module.screen ? Module.screen.w : 0; });
    const int h = EM_ASM_INT({ return Module.screen ? Module.screen.h : 0; });
    if (w <= 0 || h <= 0) return false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww == w && wh == h) return false;
    SDL_SetWindowSize(window, w, h);
    return true;
}

void mapThroughTurn(SDL_Window* window, SDL_Event& ev) {
    if (ev.type != SDL_FINGERDOWN && ev.type != SDL_FINGERMOTION && ev.type != SDL_FINGERUP &&
        ev.type != SDL_MOUSEBUTTONDOWN && ev.type != SDL_MOUSEBUTTONUP && ev.type != SDL_MOUSEMOTION)
        return;
    if (!pageTurned()) return;
    if (ev.type == SDL_FINGERDOWN || ev.type == SDL_FINGERMOTION || ev.type == SDL_FINGERUP) {
        turn(ev.tfinger.x, ev.tfinger.y);
        return;
    }
    // Mouse positions are window pixels, scaled by SDL from the page's box.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    Sint32& x = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
    Sint32& y = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
    float fx = static_cast<float>(x) / static_cast<float>(ww), fy = static_cast<float>(y) / static_cast<float>(wh);
    turn(fx, fy);
    x = static_cast<Sint32>(fx * static_cast<float>(ww));
    y = static_cast<Sint32>(fy * static_cast<float>(wh));
}

}  // namespace eng
#endif
