// The bare reference for start-up: plain SDL, no engine. Opens a window of the game's size with
// the renderer the game asks for, clears it, presents one frame and says when that was.
//   bare_window   (prints: first frame MS, since the launch; see launch_clock.h)
#include <SDL.h>

#include <cstdio>

#include "launch_clock.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "error: SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        std::fprintf(stderr, "error: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "error: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 120, 200, 255, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::printf("first frame %.3f\n", msSinceLaunch());
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
