// Plane polygon helpers for colliders: convex parts for Box2D, hulls, point tests.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace eng::poly {

// Signed area, positive for a counter-clockwise outline.
float signedArea(const Vec2* v, int n);

// Convex hull (counter-clockwise, no collinear points) of up to `n` points, after welding points
// closer than `weld`. Writes at most `maxOut` points to `out`; returns the count, 0 if the hull
// has fewer than 3 points, too little area, or more than `maxOut` points.
int convexHull(const Vec2* in, int n, Vec2* out, int maxOut, float weld);

// Splits a simple outline (either winding, concave allowed) into convex parts of at most
// `maxVertices` vertices each, counter-clockwise. Duplicate and collinear points are dropped.
// False (and no parts) when the outline encloses no area.
bool decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& parts, int maxVertices = 8);

// Even-odd test against an outline of either winding.
bool contains(const std::vector<Vec2>& outline, Vec2 p);

}  // namespace eng::poly
