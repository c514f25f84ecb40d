// The bare reference for start-up: plain SDL, no engine. Opens a window of the game's size with
// the renderer the game asks for, clears it, presents one frame and says when that was.
//   bare_window   (prints: first frame MS, since the launch; see launch_clock.h)
#include <SDL.h>

#include <cstdio>

#include "launch_clock.h"
#include "sdl_window.h"

int main(int, char**) {
    SDL_Window* w = nullptr;
    SDL_Renderer* r = nullptr;
    if (!openBareWindow("bare", w, r)) return 1;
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
