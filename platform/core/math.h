// Small value types the engine and the behaviours share: vectors, quaternions, colours.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
// Angles are degrees at every interface here, while the standard trigonometric functions take
// radians; convert just around those calls.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact, component by component, so a value reached by different arithmetic may compare
    // unequal; use mathf::approximately() on the components where rounding matters.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing; the other side must be squared too, so "within 5"
    // is sqrLength() <= 25.
    float sqrLength() const { return x * x + y * y; }
    // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so the
    // result has length 1 or 0 and callers may need to handle the zero.
    Vec2 normalized() const { float l = length(); return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{}; }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit, as 2D code expects
    // Together with the constructor above this converts both ways without a cast, and the trip
    // loses depth: {1, 2, 3} becomes {1, 2} and returns as {1, 2, 0}. A Vec3 passed to
    // Vec2::distance() is therefore measured in x and y alone.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec3{}; }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: x cross y is +z, y cross x is -z. Parallel vectors
    // give zero.
    static Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Rotation as a unit quaternion. Euler angles are degrees, applied z, then x, then y
// (the usual convention of component engines), and read back in 0..360.
struct Quat {
    // The default w of 1 makes a fresh Quat the identity, not an all-zero value that could not
    // rotate anything.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quat angleAxis(float deg, Vec3 axis);
    // The right operand acts first: (a * b) * v equals a * (b * v). The product is not
    // renormalized, so a rotation accumulated over many steps should pass through normalized() now
    // and then.
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;  // rotate a vector
    // Flipping the vector part undoes the rotation only at unit length; other quaternions would
    // also need dividing by their squared length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 eulerAngles() const;
    // Compares components, not rotations: q and -q turn a vector identically but are unequal here.
    bool operator==(const Quat&) const = default;
};

// Channels are nominally 0..1 but nothing clamps them, so products and constructor arguments keep
// values outside that range. The default is opaque white, which leaves another colour unchanged
// when multiplied with it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 to 0..1, so 255 is exactly 1 and 51 is 0.2.
    static constexpr Color rgba8(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

namespace mathf {
// Needs lo <= hi. NaN fails both comparisons and comes back as NaN.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.f, 1.f); }
// t is clamped, so this never extrapolates: lerp(10, 20, 1.5) is 20, not 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { t = clamp01(t); return a + (b - a) * t; }
// Alpha is blended like the other channels and does not weight them, so fading to clear() also
// darkens the colour on the way.
inline Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Rounds halves to the even integer, as the games' depth-by-height rule expects.
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The tolerance is 1e-5 up to magnitude 1 and grows with the larger value beyond it: near 1000 it
// is about 0.01. Two tiny values such as 0 and 0.000001 count as equal.
inline bool approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::fmax(1.f, std::fmax(std::fabs(a), std::fabs(b))); }
// Angle in 0..360.
inline float wrapAngle(float deg) { float r = std::fmod(deg, 360.f); if (r < 0) r += 360.f; return r >= 360.f ? 0.f : r; }
}  // namespace mathf

}  // namespace eng
