// Follows every finger on the screen with a marker (a clone of `circle`, named "Touch" and the
// finger id), so that the pinball's flippers see fingers as colliders that come and go.
// Sits on the scene's camera.
#pragma once

#include <vector>

#include "platform/api.h"
#include "shell/fingers/touchLocation.h"

class jogo2_10toque : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> circle;  // the marker template
    std::vector<touchLocation> touches;  // one per finger down, in the order they touched down

    void update() override;

private:
    eng::GameObject* createCircle(const eng::Touch& touch);
    eng::Vec2 getTouchPosition(eng::Vec2 touchPosition);
};
