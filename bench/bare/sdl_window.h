// The bare references' window: SDL started, a 1280 x 720 window and its renderer (the one SDL
// picks with vsync, else software), as a plain SDL program opens them. False, with the reason on
// standard error, when any of them cannot be had.
#pragma once

#include <SDL.h>

#include <cstdio>

inline bool openBareWindow(const char* title, SDL_Window*& window, SDL_Renderer*& renderer) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "error: SDL cannot start: %s\n", SDL_GetError());
        return false;
    }
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "error: no window: %s\n", SDL_GetError());
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "error: no renderer: %s\n", SDL_GetError());
        return false;
    }
    return true;
}
