// The game's window: resizable, high-DPI, with a vsynced renderer (in a browser the page sizes it:
// platform/app/web_screen.h). Events are read by the app loop.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/target.h"

struct SDL_Window;

namespace eng {

class Window {
public:
    // Opens the window with an accelerated, vsynced renderer, or a software one if there is none;
    // `fullscreen` opens it so at once (w x h is then its size once out of fullscreen).
    // nullptr and `error` set if there is no display or SDL fails.
    static std::unique_ptr<Window> open(const std::string& title, int w, int h, std::string& error,
                                        bool fullscreen = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    RenderTarget& target() { return *target_; }
    void toggleFullscreen();  // desktop fullscreen: no mode switch
    bool fullscreen() const;
    Vec2 drawableSize() const;  // pixels (larger than the window size on a high-DPI screen)
    SDL_Window* sdl() { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderTarget> target_;  // destroyed before the window
    bool videoStarted_ = false;
};

}  // namespace eng
