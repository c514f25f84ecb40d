// What leads out of a scene, for the monkey that stays in one (--scene) and for what it judges
// there: the objects tagged "Back" (the back key presses them) and those carrying a behaviour
// the game registered as leading away (its back, home and next buttons). The engine knows no
// game: the game names those classes, from static initialisers, as it names its scene links.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Engine;
class GameObject;

// Registers behaviour classes whose press leads out of the scene they are in. True, for the
// static initialiser that calls it.
bool addSceneExits(const std::vector<std::string>& behaviourClasses);

// Whether pressing the object leads out of its scene: tagged "Back", or carrying a registered
// behaviour (enabled or not: a button switched off for a moment is still that button).
bool leadsAway(const GameObject& g);

// The active objects of the scene that lead away.
std::vector<const GameObject*> sceneExits(const Engine& e);

// Whether a finger landing at the screen point (pixels from the bottom-left, clamped to the
// screen as input is) would press an object that leads away.
bool pressLeadsAway(Engine& e, Vec2 screen);

// Whether the world point is under something drawn over the world whose press leads away: one
// of `exits`' colliders or pictures, or the banner while it is shown (a tap there opens an ad).
bool underExit(Engine& e, Vec2 world, const std::vector<const GameObject*>& exits);

}  // namespace eng
