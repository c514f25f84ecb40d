// The finger markers of the music room's instruments (every game of room 3 but the shape sorter),
// on the scene's camera: each finger gets a marker, so keys, drums and bells see it as a collider.
//
// A marker is a clone of `circle`, named "Touch" and the finger id. The class bears the keyboard's
// scene name, the first of these games; the scenes attach it by that name.
#pragma once

#include <vector>

#include "platform/api.h"
#include "shell/fingers/touchLocation.h"

class jogo3_1 : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> circle;  // the marker template
    std::vector<touchLocation> touches;  // one per finger down, in the order they touched down

    void update() override;

private:
    eng::GameObject* createCircle(const eng::Touch& touch);
    eng::Vec2 getTouchPosition(eng::Vec2 touchPosition);
};
