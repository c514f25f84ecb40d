// Keeps its object's sprite inside the screen, whatever moved it, after every frame.
// The bounds come from converting the screen's top-right corner at the depth of the camera's
// own z, which mirrors it to (-x, -y) for a perspective camera placed at a negative z: that is
// the camera `MainCamera` must be (the scene's "Camera Limite").
#pragma once

#include "platform/api.h"

class limitetela : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> MainCamera;
    eng::Vec2 screenBounds{};
    float objectWidth = 0;   // half of the sprite's width, world units
    float objectHeight = 0;  // half of its height

    void start() override;
    void lateUpdate() override;
};
