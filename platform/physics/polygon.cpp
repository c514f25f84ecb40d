/*
 * Turns arbitrary outlines into convex counter-clockwise pieces and answers area, hull and
 * point-in-outline questions about them. Splitting runs as a pipeline: the outline is cleaned,
 * turned counter-clockwise, returned whole if it is already convex and small enough, and otherwise
 * cut into triangles that are merged greedily. The middle stages pass indices into the cleaned
 * points, so shared edges are matched by exact integers, not by comparing floats. No state is kept
 * between calls.
 */
#include "platform/physics/polygon.h"

#include <algorithm>
#include <cmath>

namespace eng::poly {

namespace {

// Twice the signed area of triangle o, a, b: positive when the turn from o through a to b is
// counter-clockwise, 0 when the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated and collinear points, closing duplicates included.
std::vector<Vec2> clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || (p - pts.back()).sqrLength() > 1e-12f) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrLength() <= 1e-12f) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            // The cross product equals both edge lengths times the sine of the turn, so scaling
            // the limit by the lengths makes this a test of angle that does not depend on the
            // outline's size.
            float scale = std::max((b - a).length() * (c - b).length(), 1e-12f);
            if (std::fabs(cross(a, b, c)) <= 1e-6f * scale) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next point has moved into slot i, so that slot is looked at again. At i = 0
                // the unsigned index wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return pts;
}

// Tests each turn locally and lets tiny clockwise ones through as rounding noise. It relies on the
// outline being simple and counter-clockwise already.
bool isConvexCcw(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside, so a vertex that merely touches a candidate ear blocks
    // it.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles (indices into `p`).
void triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        const std::size_t n = idx.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
            if (cross(p[a], p[b], p[c]) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                int q = idx[k];
                // Corners are skipped by index, not position: another vertex at the same place as
                // a corner still blocks the ear.
                if (q == a || q == b || q == c) continue;
                if (pointInTriangle(p[q], p[a], p[b], p[c])) empty = false;
            }
            if (empty) ear = i;
        }
        // A self-touching outline can leave no clean ear; cut the flattest corner so we end.
        if (ear == n) {
            float best = -1e30f;
            for (std::size_t i = 0; i < n; ++i) {
                float c = cross(p[idx[(i + n - 1) % n]], p[idx[i]], p[idx[(i + 1) % n]]);
                if (c > best) {
                    best = c;
                    ear = i;
                }
            }
        }
        int a = idx[(ear + n - 1) % n], b = idx[ear], c = idx[(ear + 1) % n];
        // A corner without positive area is removed but yields no triangle. Either way one index
        // goes per pass, which is what ends the loop.
        if (cross(p[a], p[b], p[c]) > 0) tris.push_back({a, b, c});
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (idx.size() == 3 && cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) tris.push_back(idx);
}

// Joins two index polygons that share the edge (u, v) of `a` (which `b` holds as (v, u)).
std::vector<int> join(const std::vector<int>& a, const std::vector<int>& b, std::size_t ia, std::size_t ib) {
    // a: ... a[ia] = u, a[ia+1] = v ...; b: ... b[ib] = v, b[ib+1] = u ...
    std::vector<int> out;
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t k = 0; k < na; ++k) out.push_back(a[(ia + 1 + k) % na]);  // v ... u
    // Starting at 2 skips u and v, which a already supplied, leaving na + nb - 2 vertices. With a
    // = {0,1,2}, b = {2,1,3}, ia = 1 and ib = 0, the result is 2, 0, 1, 3.
    for (std::size_t k = 2; k < nb; ++k) out.push_back(b[(ib + k) % nb]);      // after u, before v
    return out;
}

}  // namespace

float signedArea(const Vec2* v, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 p = v[i], q = v[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

int convexHull(const Vec2* in, int n, Vec2* out, int maxOut, float weld) {
    constexpr int kMax = 64;
    Vec2 pts[kMax];
    int m = 0;
    // At most 64 distinct points are kept; input after that is ignored. Of points closer than the
    // weld distance, the first one stays.
    for (int i = 0; i < n && m < kMax; ++i) {
        bool unique = true;
        for (int j = 0; j < m && unique; ++j)
            if ((in[i] - pts[j]).sqrLength() < weld * weld) unique = false;
        if (unique) pts[m++] = in[i];
    }
    if (m < 3) return 0;
    // Monotone chain: with points ordered by x, then y, one sweep to the right builds the lower
    // side and one sweep back builds the upper. Popping on <= 0 also drops collinear points.
    std::sort(pts, pts + m, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    Vec2 hull[2 * kMax];
    int k = 0;
    for (int i = 0; i < m; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The limit k + 1 keeps the upper sweep from popping the finished lower chain, whose last
    // point is where this sweep starts.
    for (int i = m - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    --k;  // the last point repeats the first
    if (k < 3 || k > maxOut) return 0;
    // Written so that a NaN area is refused too: Box2D asserts on such a shape.
    if (!(signedArea(hull, k) >= 1e-6f)) return 0;
    // Output is written only once every test has passed, so a refused hull leaves `out` untouched.
    for (int i = 0; i < k; ++i) out[i] = hull[i];
    return k;
}

bool decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& parts, int maxVertices) {
    parts.clear();
    std::vector<Vec2> p = clean(outline);
    if (p.size() < 3) return false;
    float area = signedArea(p.data(), static_cast<int>(p.size()));
    if (std::fabs(area) < 1e-6f) return false;
    if (area < 0) std::reverse(p.begin(), p.end());
    // Convexity alone is not enough: a convex outline of 10 points with a limit of 8 goes on to be
    // split.
    if (isConvexCcw(p) && static_cast<int>(p.size()) <= maxVertices) {
        parts.push_back(p);
        return true;
    }
    std::vector<std::vector<int>> polys;
    triangulate(p, polys);
    // Merge neighbours while the union stays convex and small enough (Hertel-Mehlhorn).
    auto convexIdx = [&](const std::vector<int>& q) {
        const std::size_t n = q.size();
        for (std::size_t i = 0; i < n; ++i)
            if (cross(p[q[i]], p[q[(i + 1) % n]], p[q[(i + 2) % n]]) < -1e-7f) return false;
        return true;
    };
    bool merged = true;
    while (merged) {
        // Every merge changes the list, so the search starts over from the first pair; it stops
        // after a full pass in which no pair could be joined.
        merged = false;
        for (std::size_t i = 0; i < polys.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < polys.size() && !merged; ++j) {
                const auto& a = polys[i];
                const auto& b = polys[j];
                // The shared edge's two vertices are counted in both polygons, hence the 2: two
                // triangles join into 3 + 3 - 2 = 4 vertices.
                if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) continue;
                for (std::size_t ia = 0; ia < a.size() && !merged; ++ia) {
                    int u = a[ia], v = a[(ia + 1) % a.size()];
                    for (std::size_t ib = 0; ib < b.size(); ++ib) {
                        // Both polygons run counter-clockwise, so an edge they share appears in
                        // opposite directions.
                        if (b[ib] != v || b[(ib + 1) % b.size()] != u) continue;
                        std::vector<int> j2 = join(a, b, ia, ib);
                        if (convexIdx(j2)) {
                            polys[i] = std::move(j2);
                            // Because j > i, erasing j leaves the merged polygon at index i.
                            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (auto& q : polys) {
        std::vector<Vec2> part;
        for (int i : q) part.push_back(p[i]);
        parts.push_back(std::move(part));
    }
    return !parts.empty();
}

bool contains(const std::vector<Vec2>& o, Vec2 p) {
    bool in = false;
    if (o.size() < 3) return false;
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        // Counts edges crossed by a ray running from p toward +x. The strict test on both ends
        // makes a vertex level with p count once when the outline passes through it, and skips
        // horizontal edges, so the division never has a zero divisor.
        if ((o[i].y > p.y) != (o[j].y > p.y) &&
            p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            in = !in;
    }
    return in;
}

}  // namespace eng::poly
