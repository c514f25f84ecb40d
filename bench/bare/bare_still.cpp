// The bare references for what a still scene costs: plain SDL, no engine. A window of the game's
// size with the renderer the game asks for shows one still picture (a backdrop covering the
// screen and twenty blended pictures over it, about what a room draws) for as long as it runs,
// reading events and keeping to 60 frames a second.
//   bare_still --redraw      draws and presents the picture every frame, as a plain game loop does
//   bare_still --on-change   draws it once, then only when the window says its picture is lost
//                            (uncovered, resized, restored); between frames it sleeps
// still_cpu.sh measures the processor time either takes at rest, beside the game's.
#include <SDL.h>

#include "sdl_window.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

SDL_Texture* picture(SDL_Renderer* r, int w, int h, bool round) {
    std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = 2 * x - w, dy = 2 * y - h;
            const bool in = !round || dx * dx + dy * dy <= w * w;
            px[static_cast<std::size_t>(y) * w + x] =
                in ? 0xFF000000u | static_cast<uint32_t>(x * 255 / w) << 16 | static_cast<uint32_t>(y * 255 / h) << 8 | 0x80u : 0u;
        }
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, round ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const bool redraw = argc > 1 && std::strcmp(argv[1], "--redraw") == 0;
    if (argc != 2 || (!redraw && std::strcmp(argv[1], "--on-change") != 0)) {
        std::fprintf(stderr, "usage: bare_still --redraw | --on-change\n");
        return 2;
    }
    SDL_Window* w = nullptr;
    SDL_Renderer* r = nullptr;
    if (!openBareWindow("bare still", w, r)) return 1;
    SDL_Texture* backdrop = picture(r, 1280, 720, false);
    SDL_Texture* toy = picture(r, 160, 160, true);
    if (!backdrop || !toy) {
        std::fprintf(stderr, "error: no texture: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 hz = SDL_GetPerformanceFrequency(), step = hz / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    bool lost = true;
    for (bool running = true; running;) {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_WINDOWEVENT &&
                (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN))
                lost = true;
            if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) lost = true;
        }
        if (redraw || lost) {
            SDL_RenderClear(r);
            SDL_RenderCopy(r, backdrop, nullptr, nullptr);
            for (int i = 0; i < 20; ++i) {
                const SDL_Rect at{40 + (i % 5) * 240, 40 + (i / 5) * 160, 160, 160};
                SDL_RenderCopy(r, toy, nullptr, &at);
            }
            SDL_RenderPresent(r);
            lost = false;
        }
        // The next frame a 60th of a second on; a vsynced present may have waited for some of it.
        next += step;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / hz));
        else
            next = now;
    }
    SDL_DestroyTexture(toy);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
