/*
 * Builds, combines and reads back rotations held as quaternions. Turns about single axes are
 * multiplied into one, which then rotates vectors or is taken apart again into angles. Rotating
 * and reading back assume unit length, which euler() restores after its products and the plain
 * quaternion product does not.
 */
#include "platform/core/math.h"

namespace eng {

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about z gives z = w = 0.7071.
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// Rotation about z first, then x, then y.
Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = angleAxis(xDeg, {1, 0, 0});
    Quat qy = angleAxis(yDeg, {0, 1, 0});
    Quat qz = angleAxis(zDeg, {0, 0, 1});
    return (qy * qx * qz).normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction; dividing would blow up, so it counts as no rotation.
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = qy * qx * qz.
    float sx = 2.f * (w * x - y * z);
    // Rounding can push this just past 1, where asin would return NaN.
    sx = sx > 1.f ? 1.f : (sx < -1.f ? -1.f : sx);
    float ex, ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        // Gimbal lock: put all of the remaining turn into y.
        ex = std::asin(sx);
        // With x at 90 only y - z can be recovered: euler(90, 50, 20) reads back as about (90, 30,
        // 0).
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0.f;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    }
    // Before wrapping x lies in -90..90, so angles may return in another form: euler(100, 0, 0)
    // reads about (80, 180, 180), the same rotation.
    return {mathf::wrapAngle(ex * kRad2Deg), mathf::wrapAngle(ey * kRad2Deg), mathf::wrapAngle(ez * kRad2Deg)};
}

}  // namespace eng
