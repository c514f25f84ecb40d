// What the drag gestures of the toy room share: the pointer in the world, and the sideways test.
#pragma once

#include "platform/api.h"

namespace arrasto {

// The pointer's world position: its screen position through the main camera (z as the camera
// gives it; callers that place objects use x and y with z = 0).
inline eng::Vec3 ponteiro() {
    eng::Vec2 tela = eng::engine().input().pointerPosition();
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {tela.x, tela.y, 0};
    return cam->screenToWorld({tela.x, tela.y, 0});
}

// True when the pointer's x lies more than `limite` from the press point's x, on either side.
inline bool passouDoLado(eng::Vec3 inicio, eng::Vec3 agora, float limite) {
    return inicio.x < agora.x - limite || inicio.x > agora.x + limite;
}

// The object's world position becomes the pointer's, on the table (z = 0).
inline void seguir(eng::Transform& t, eng::Vec3 p) { t.setPosition({p.x, p.y, 0}); }

}  // namespace arrasto
