/*
 * Measures the screen and the sprite once in start, then clamps the position against those figures
 * in every lateUpdate.
 */
#include "shell/screen/limitetela.h"

namespace {

float clampar(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void limitetela::start() {
    // Taken once: a later change of screen, camera or sprite is not followed.
    float z = MainCamera->transform().position().z;
    eng::Vec3 canto = MainCamera->screenToWorld(
        {static_cast<float>(eng::screen::width()), static_cast<float>(eng::screen::height()), z});
    screenBounds = {canto.x, canto.y};
    eng::Ref<eng::SpriteRenderer> sr = getComponent<eng::SpriteRenderer>();
    eng::Bounds b = sr->bounds();
    objectWidth = b.extents.x;
    objectHeight = b.extents.y;
}

void limitetela::lateUpdate() {
    eng::Vec3 p = transform().position();
    // The stored corner is negative, so adding the half size gives the lower limit: with -9 and 1,
    // x stays from -8 to 8. Limits mirrored about zero need a view centred on the origin.
    p.x = clampar(p.x, screenBounds.x + objectWidth, -screenBounds.x - objectWidth);
    p.y = clampar(p.y, screenBounds.y + objectHeight, -screenBounds.y - objectHeight);
    transform().setPosition(p);
}

ENG_BEHAVIOUR(limitetela, MainCamera)
