#include "platform/render/window.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<Window> Window::open(const std::string& title, int w, int h, std::string& error,
                                     bool fullscreen) {
    if (w <= 0 || h <= 0) {
        error = "cannot open window \"" + title + "\": bad size " + std::to_string(w) + "x" + std::to_string(h);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "cannot open window \"" + title + "\": no video: " + SDL_GetError();
        return nullptr;
    }
    win->videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
#ifdef __EMSCRIPTEN__
    // In a page the canvas' pixel size is the page's to choose (density capped, turned upright):
    // SDL must not resize it from the canvas' CSS box (web_screen.h).
    const Uint32 flags = 0;
#else
    // Fullscreen from the start, so that no window flashes up at its other size first.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
    win->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) {
        error = "cannot open window \"" + title + "\": " + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = "cannot open window \"" + title + "\": no renderer: " + SDL_GetError();
        return nullptr;
    }
    win->target_.reset(new RenderTarget(renderer, nullptr));
    // Without a graphics card SDL would turn a copy of a whole picture for every turned sprite;
    // the target draws those on the window's pixels itself, as offscreen.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        win->target_->softwareWindow_ = win->window_;
    return win;
}

Window::~Window() {
    // Members are destroyed after this body, so without the reset the target would outlive its
    // window.
    target_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The desktop flag includes the plain fullscreen bit, so either mode counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::toggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    // At 2x scaling, an 800x600 window gives 1600x1200.
    SDL_GetRendererOutputSize(target_->sdl(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
