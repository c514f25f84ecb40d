/*
 * Converts between screen pixels and world space for orthographic and perspective views. Both
 * directions go through coordinates measured in half screen heights, so one scale serves x and y
 * and the aspect ratio matters only for widening the orthographic view. Screen size and transform
 * are read afresh on each call, so results follow a resize or a moved camera.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

// Looks the object up by name on each call; null when there is no current engine, no such object,
// or no camera on it.
Camera* Camera::main() {
    if (!Engine::hasCurrent()) return nullptr;
    GameObject* go = Engine::current().find("Main Camera");
    return go ? go->getComponent<Camera>() : nullptr;
}

Vec2 Camera::screenSize() const {
    Engine* e = gameObject().engine();
    if (!e) return {1280, 720};
    return {static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.f;
}

float Camera::halfHeight() const {
    float h = orthographicSize;
    // Half the width is half the height times the aspect, hence the division. With
    // orthographicSize 5 and minHalfWidth 8, a 1024x768 screen needs 8 / 1.333 = 6 and widens to
    // 6, while 1280x720 needs 4.5 and stays at 5.
    if (minHalfWidth > 0) h = std::fmax(h, minHalfWidth / aspect());
    return h;
}

float Camera::pixelsPerUnit(float d) const {
    Vec2 s = screenSize();
    if (orthographic) return s.y / (2.f * halfHeight());
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // At depth d the view is 2 * t * d units high.
    return s.y / (2.f * t * d);
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Vec2 s = screenSize();
    float nx = (screen.x - s.x * 0.5f) / (s.y * 0.5f);  // in half-heights
    float ny = (screen.y - s.y * 0.5f) / (s.y * 0.5f);
    const Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 right = rot * Vec3{1, 0, 0}, up = rot * Vec3{0, 1, 0}, fwd = rot * Vec3{0, 0, 1};
    Vec3 origin = t.position();
    if (orthographic) {
        float hh = halfHeight();
        return origin + right * (nx * hh) + up * (ny * hh) + fwd * screen.z;
    }
    // A point at that depth along the ray through the pixel; a negative depth mirrors it.
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // The forward part has length 1 before scaling, so screen.z is depth along the view axis, not
    // distance along the ray. Depth 0 gives the camera's own position for any pixel.
    return origin + (right * (nx * tanHalf) + up * (ny * tanHalf) + fwd) * screen.z;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec2 s = screenSize();
    const Transform& t = transform();
    Vec3 local = t.rotation().inverse() * (world - t.position());
    float nx, ny;
    if (orthographic) {
        float hh = halfHeight();
        nx = local.x / hh;
        ny = local.y / hh;
    } else {
        float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        // Keeps a point in the camera's own plane from dividing by zero; the returned z is still
        // the true depth, negative behind the camera.
        float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
        nx = local.x / (z * tanHalf);
        ny = local.y / (z * tanHalf);
    }
    return {s.x * 0.5f + nx * s.y * 0.5f, s.y * 0.5f + ny * s.y * 0.5f, local.z};
}

ENG_COMPONENT(Camera, field("orthographic", &Camera::orthographic), field("orthographicSize", &Camera::orthographicSize),
              field("fieldOfView", &Camera::fieldOfView), field("minHalfWidth", &Camera::minHalfWidth),
              field("backgroundColor", &Camera::backgroundColor), field("depth", &Camera::depth))

}  // namespace eng
