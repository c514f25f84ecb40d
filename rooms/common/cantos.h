// The screen corners that the shell's buttons and the banner hold in every game: a toy left
// there would lie under a button (a tap on it would leave the game) or hidden by the banner.
// Draggable toys call `afastar` when they are let go.
#pragma once

#include <vector>

#include "platform/api.h"

namespace cantos {

// A world rectangle; the corners reach far past the screen's edges, so that a toy half off the
// screen is still caught.
struct Retangulo {
    float x0, y0, x1, y1;
};

// The back and home buttons (top left) and the next-game arrow (bottom right), as every game
// scene places them; the banner (top right) follows the screen's size.
inline constexpr Retangulo kVoltarECasa{-1e6f, 3.3f, -5.6f, 1e6f};
inline constexpr Retangulo kSeguinte{7.1f, -1e6f, 1e6f, -3.1f};

// Every corner on the current screen, through the main camera.
std::vector<Retangulo> proibidos();

// The world box of the object's pictures: its own sprite and those of its active children.
// False when it has none.
bool caixa(const eng::GameObject& g, Retangulo& r);

// Moves the object the shortest way that takes its pictures out of every corner. The corners
// are away from the screen's middle, so the way out is always toward it (right or down from the
// top left, left or up from the bottom right, left or down from the banner).
void afastar(eng::GameObject& g);

}  // namespace cantos
