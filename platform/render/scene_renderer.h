// Draws the scene through the main camera: world sprites and lines in drawing order, then UI
// images over them, then the banner stand-in.
#pragma once

namespace eng {

class DrawList;
class Engine;
class RenderTarget;

// What the frame would draw on `target`, gathered from the scene into `out` (drawn by
// DrawList::drawOn).
void gatherScene(Engine& engine, const RenderTarget& target, DrawList& out);

// Gathers and draws the frame, always (screenshots, headless drawing).
void renderScene(Engine& engine, RenderTarget& target);

}  // namespace eng
