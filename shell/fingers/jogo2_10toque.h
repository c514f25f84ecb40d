// The pinball's finger markers (scene "jogo2_10"), on the scene's camera: each finger gets a
// marker, so the flippers' touch zones see it as a collider that comes and goes.
//
// A marker is a clone of `circle`, named "Touch" and the finger id.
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
