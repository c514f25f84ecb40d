// Draws the scene through the main camera: world sprites and lines in drawing order, then UI
// images over them, then the banner stand-in.
#pragma once

namespace eng {

class Engine;
class RenderTarget;

void renderScene(Engine& engine, RenderTarget& target);

}  // namespace eng
