// Cameras: orthographic or perspective, with the screen-to-world conversions the games use.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/gameobject.h"

namespace eng {

// Screen positions are pixels with the origin at the bottom-left, y up. The camera looks along
// its object's +z axis, as in mainstream 2D engines (a camera at z = -10 sees the plane z = 0).
class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half of the visible height, in world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    // The camera widens its view so that at least this half-width is seen on narrow screens
    // (a 4:3 tablet sees the same play area as a 16:9 phone). 0: height alone decides.
    float minHalfWidth = 0;
    Color backgroundColor = Color::rgba8(120, 200, 255);
    float depth = 0;  // cameras draw in increasing depth

    // The main camera: the one on the active object named "Main Camera".
    static Camera* main();

    float aspect() const;
    float halfHeight() const;  // orthographic, after widening
    // screen (x, y, depth along the view axis) to world, and back (z of the result = depth).
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    // Pixels per world unit at the plane of depth `d` (perspective) or everywhere (orthographic).
    float pixelsPerUnit(float d = 10) const;
    Vec2 screenSize() const;
};

}  // namespace eng
