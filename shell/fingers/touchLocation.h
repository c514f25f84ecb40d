// One finger that is down, and the marker that follows it.
#pragma once

#include "platform/api.h"

class touchLocation {
public:
    int touchId = 0;
    eng::Ref<eng::GameObject> circle;

    touchLocation() = default;
    touchLocation(int newTouchId, eng::GameObject* newCircle) : touchId(newTouchId), circle(newCircle) {}
};
