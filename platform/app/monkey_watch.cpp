/*
 * Decides which objects of the running scene can be pressed, whether a visible point of them can
 * be touched, and records a breach when that fails for too long or a sound starts too early. A
 * collider is turned into a world box, cut to the inset screen and sampled on a grid against its
 * true shape and the exits. ChildWatch applies this over time: beginVisit resets the visit, then
 * afterFrame runs the sound check and, on its own slower beat, the reach check. Both add to
 * found_, which take() empties.
 */
#include "platform/app/monkey_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/monkey_exits.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

namespace {

struct Box {
    float x0, y0, x1, y1;
    // Written as a negation so that a NaN edge counts as empty too; a box of zero width or height
    // does not.
    bool empty() const { return !(x0 <= x1 && y0 <= y1); }
    void add(Vec3 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// The world box around a collider's shape as its transform is now.
Box worldBox(const Collider2D& c) {
    const Transform& t = c.transform();
    const Vec2 o = c.offset();
    // Starts inside out, so the first add() sets both corners; a collider of a kind not handled
    // below stays empty and is skipped by reachable().
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vec2 h = box->size() * 0.5f;
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) b.add(t.transformPoint({o.x + sx * h.x, o.y + sy * h.y, 0}));
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        const Vec3 s = t.lossyScale();
        // The larger axis scale is used, without its sign since a mirrored object has a negative
        // one: radius 0.5 at scale (-2, 1) gives 1.
        const float r = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vec3 m = t.transformPoint({o.x, o.y, 0});
        b = {m.x - r, m.y - r, m.x + r, m.y + r};
    } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        for (Vec2 p : poly->points()) b.add(t.transformPoint({o.x + p.x, o.y + p.y, 0}));
    }
    return b;
}

// The visible screen in world units, through the main camera, kEdgeInset inside its edges.
Box visibleScreen(const Engine& e) {
    const Vec2 lo = Input::screenToWorld({0, 0});
    const Vec2 hi = Input::screenToWorld({static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())});
    const float in = ChildWatch::kEdgeInset;
    // Edges from -8 to 8 become -7.75 to 7.75. A view narrower than two insets turns inside out,
    // and then nothing is within reach.
    return {std::min(lo.x, hi.x) + in, std::min(lo.y, hi.y) + in, std::max(lo.x, hi.x) - in, std::max(lo.y, hi.y) - in};
}

// The behaviour that makes the object pressable, named in the report.
const Behaviour* pointerBehaviour(const GameObject& g) {
    for (const auto& c : g.components())
        if (const Behaviour* b = c->asBehaviour(); b && b->live() && b->classInfo().pointerHooks) return b;
    return nullptr;
}

}  // namespace

bool pressable(const GameObject& g) {
    // checkReach uses pointerBehaviour(g) without a null test, relying on this line having refused
    // objects that lack one.
    if (g.markedForDestroy() || !g.activeInHierarchy() || leadsAway(g) || !pointerBehaviour(g)) return false;
    for (const auto& c : g.components())
        if (c->live() && dynamic_cast<const Collider2D*>(c.get())) return true;
    return false;
}

namespace {

// Some point of the object's enabled colliders at least kEdgeInset inside the visible screen and
// clear of `exits`: a grid over the part of each collider's box that is on the screen.
bool reachable(Engine& e, const GameObject& g, const std::vector<const GameObject*>& exits) {
    const Box view = visibleScreen(e);
    constexpr int kGrid = 9;
    for (const auto& c : g.components()) {
        auto* col = dynamic_cast<const Collider2D*>(c.get());
        if (!col || !c->live()) continue;
        const Box b = worldBox(*col);
        // The overlap of two boxes that do not meet comes out inside out, which empty() catches.
        const Box on{std::max(b.x0, view.x0), std::max(b.y0, view.y0), std::min(b.x1, view.x1), std::min(b.y1, view.y1)};
        if (on.empty()) continue;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                // Samples cell centres, from 1/18 to 17/18 of the width, so the grid shrinks with
                // the part on screen and a toy that is mostly outside is still sampled finely.
                const Vec2 p{on.x0 + (on.x1 - on.x0) * (i + 0.5f) / kGrid, on.y0 + (on.y1 - on.y0) * (j + 0.5f) / kGrid};
                // The box can be larger than a round or turned shape, so each point is tested
                // against the collider itself.
                if (col->overlapPoint(p) && !underExit(e, p, exits)) return true;
            }
    }
    return false;
}

}  // namespace

bool withinReach(Engine& e, const GameObject& g) { return reachable(e, g, sceneExits(e)); }

// found_ is kept, so breaches of the previous visit stay until take() is called.
void ChildWatch::beginVisit(const Engine& e) {
    visitStart_ = e.time();
    nextCheck_ = visitStart_ + kCheckEvery;
    touched_ = false;
    away_.clear();
    playing_.clear();
    reachReported_.clear();
    soundReported_.clear();
}

void ChildWatch::afterFrame(Engine& e) {
    // The tiny slack here and below absorbs rounding in the summed frame times, which could
    // otherwise shift a check by a frame.
    if (!touched_ && e.time() - visitStart_ <= kOpening + 1e-9) checkOpeningSounds(e);
    if (e.time() + 1e-9 >= nextCheck_) {
        // Steps from the planned time, not from now, so late frames do not make the checks drift.
        nextCheck_ += kCheckEvery;
        checkReach(e);
    }
}

std::vector<Breach> ChildWatch::take() {
    std::vector<Breach> out;
    out.swap(found_);
    return out;
}

// The away list is rebuilt on each check: an object that is back, held or gone is not carried
// over, so its wait starts anew next time.
void ChildWatch::checkReach(Engine& e) {
    const Input& in = e.input();
    const GameObject* held = in.pointerHeld() ? in.pressedObject() : nullptr;
    std::vector<Away> still;
    for (const auto& o : e.objects()) {
        const GameObject& g = *o;
        if (&g == held || reachReported_.count(g.serial()) || !pressable(g) || withinReach(e, g)) continue;
        auto was = std::find_if(away_.begin(), away_.end(), [&](const Away& a) { return a.serial == g.serial(); });
        // Time counts from the check that first missed it: missed at 2.0 s, it is still waiting at
        // 6.5 and reported at 7.0.
        const double since = was == away_.end() ? e.time() : was->since;
        if (e.time() - since + 1e-9 < kComeBackWithin) {
            still.push_back({g.serial(), since});
            continue;
        }
        reachReported_.insert(g.serial());
        const Vec3 p = g.transform().position();
        char what[256];
        // Asking again with no exits tells the cause: reachable then means that only an exit
        // covers it. snprintf cuts a long text to the buffer.
        std::snprintf(what, sizeof what, "(%s) can be pressed or dragged but has been out of reach for %.1f s: %s, at (%.2f, %.2f)",
                      pointerBehaviour(g)->classInfo().name.c_str(), e.time() - since,
                      reachable(e, g, {}) ? "under a corner button" : "off the screen", p.x, p.y);
        found_.push_back({e.frameCount(), g.path(), what});
    }
    away_ = std::move(still);
}

void ChildWatch::checkOpeningSounds(const Engine& e) {
    std::set<uint64_t> now;
    for (const auto& o : e.objects()) {
        if (o->transform().root()->gameObject().survivesLoads()) continue;
        for (const auto& c : o->components()) {
            auto* s = dynamic_cast<const AudioSource*>(c.get());
            if (!s || !s->live() || s->playOnStart || s->loop() || !s->isPlaying()) continue;
            now.insert(s->serial());
            // A start is a player absent from the previous check's set; that set is empty after
            // beginVisit, so one already sounding at the first check counts.
            if (playing_.count(s->serial()) || soundReported_.count(s->serial())) continue;
            soundReported_.insert(s->serial());
            char what[256];
            std::snprintf(what, sizeof what, "plays \"%s\" %.2f s into the scene, before any touch",
                          s->clip() ? s->clip()->path.c_str() : "", e.time() - visitStart_);
            found_.push_back({e.frameCount(), o->path(), what});
        }
    }
    playing_ = std::move(now);
}

}  // namespace eng
