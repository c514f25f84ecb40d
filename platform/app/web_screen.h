// The game's screen in a browser page: the page decides the canvas' pixel size (its CSS size
// times the screen's density, capped) and whether the landscape game is drawn turned a quarter
// on a screen held upright (web/index.html, Module.screen); the loop follows it here and maps
// pointer positions back through the turn. Only the browser build has it.
#pragma once

#ifdef __EMSCRIPTEN__
union SDL_Event;
struct SDL_Window;

namespace eng {

// Sets the window to the size the page asks for; true when that changed it.
bool followPageScreen(SDL_Window* window);

// A touch or mouse position given on the turned page, mapped onto the game's own picture.
void mapThroughTurn(SDL_Window* window, SDL_Event& ev);

}  // namespace eng
#endif
