/*
 * Advances a Box2D world in fixed steps of 0.02 s and keeps scene transforms, bodies, fixtures and
 * joints in agreement with it. Components register themselves and raise dirty flags; a step pushes
 * those changes into Box2D, runs it, writes the moved poses back and then calls the contact and
 * overlap hooks. Box2D's contact callbacks feed one list of pairs, sorted by collider serials, and
 * the hooks are called from it after Box2D has finished, so they may change the scene. Overlaps of
 * colliders that arrive between steps are found separately and entered in the same list, for the
 * next step to confirm or end.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/polygon.h"
#include "platform/physics/world_impl.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {

// The same length twice: double for the accumulator, where rounding adds up over frames, and float
// for Box2D and the velocity sums. The two must change together.
constexpr double kStepSeconds = 0.02;
constexpr float kStepF = 0.02f;
// Mapping a shape through its transform gives slightly different floats from step to step;
// differences up to this count as none, so a moving body does not have its shapes edited each
// time.
constexpr float kShapeTolerance = 1e-4f;
constexpr float kPoseTolerance = 1e-6f;

enum Phase { kBegin, kStay, kEnd };

float wrapPi(float a) {
    // Brings an angle into -pi .. pi. fmod keeps the sign of its input, hence the added turn: -1.5
    // pi becomes -0.5 pi, then 1.5 pi, and comes out as 0.5 pi.
    a = std::fmod(a + b2_pi, 2 * b2_pi);
    if (a < 0) a += 2 * b2_pi;
    return a - b2_pi;
}

bool sameParts(const std::vector<ShapePart>& a, const std::vector<ShapePart>& b) {
    if (a.size() != b.size()) return false;
    auto near = [](Vec2 p, Vec2 q) {
        return std::fabs(p.x - q.x) <= kShapeTolerance && std::fabs(p.y - q.y) <= kShapeTolerance;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const ShapePart &p = a[i], &q = b[i];
        if (p.circle != q.circle || p.count != q.count) return false;
        if (p.circle) {
            if (!near(p.center, q.center) || std::fabs(p.radius - q.radius) > kShapeTolerance) return false;
        } else {
            for (int k = 0; k < p.count; ++k)
                if (!near(p.v[k], q.v[k])) return false;
        }
    }
    return true;
}

// Fixtures match parts one to one when kinds agree, so shapes can be edited in place.
bool sameKinds(const std::vector<b2Fixture*>& fixtures, const std::vector<ShapePart>& parts) {
    if (fixtures.size() != parts.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if ((fixtures[i]->GetType() == b2Shape::e_circle) != parts[i].circle) return false;
    return true;
}

// A Box2D shape of the part, in one of the two given.
const b2Shape* shapeOf(const ShapePart& m, b2CircleShape& circle, b2PolygonShape& polygon) {
    // The result points into one of the caller's two objects, so they must outlive its use.
    // CreateFixture copies the shape, which is why locals are enough there.
    if (m.circle) {
        circle.m_p = toB2(m.center);
        circle.m_radius = m.radius;
        return &circle;
    }
    b2Vec2 v[8];
    for (int k = 0; k < m.count; ++k) v[k] = toB2(m.v[k]);
    polygon.Set(v, m.count);
    return &polygon;
}

}  // namespace

float angleOf(const Transform& t) {
    // The turn about z is read off the right axis in the x-y plane, so it lies within -pi .. pi
    // and whole turns are lost; syncBodies makes up for that.
    Vec3 r = t.right();
    return std::atan2(r.y, r.x);
}

// --- PhysicsImpl ------------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(Engine& e) : engine(e), world(b2Vec2(0, -9.81f)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    // A default definition is a static body at the origin; syncJoints hangs a joint without a
    // connected body on it.
    ground = world.CreateBody(&def);
    pairs.reserve(256);
    ends.reserve(64);
    flashes.reserve(16);
    begins.reserve(64);
    stays.reserve(256);
    localScratch.reserve(16);
    mappedScratch.reserve(16);
    resync.reserve(64);
    controlled.reserve(64);
}

PhysicsImpl::~PhysicsImpl() {
    // Components that outlive the world (never, in a normal run) must not reach back into it.
    for (auto* rb : bodies) {
        // The world frees bodies, fixtures and joints itself; dropping the components' pointers
        // makes their destructors, which test world_, do nothing later.
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (auto* c : colliders) {
        c->world_ = nullptr;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->owner_ = nullptr;
    }
    for (auto* j : joints) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

// --- bodies -----------------------------------------------------------------------------------

void PhysicsImpl::addBody(Rigidbody2D* rb) {
    Transform& t = rb->transform();
    b2BodyDef def;
    def.type = rb->kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    Vec3 p = t.position();
    def.position = {p.x, p.y};
    def.angle = angleOf(t);
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.bullet = rb->bullet_;
    def.linearVelocity = toB2(rb->pendingVelocity_);
    // Box2D does not clear the spin of a definition with fixed rotation, and without damping it
    // would turn for good, so a frozen body must start at 0.
    def.angularVelocity = rb->freezeRotation_ ? 0.f : rb->pendingAngular_ * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world.CreateBody(&def);
    rb->world_ = this;
    // The pose on which transform and body last agreed, with the transform's stamp: syncBodies
    // compares with it to notice moves by code, afterStep to notice moves by Box2D.
    rb->posePos_ = {def.position.x, def.position.y};
    rb->poseAngle_ = def.angle;
    rb->syncedStamp_ = t.worldStamp();
    rb->massDirty_ = true;
    bodies.push_back(rb);
    ownersDirty = true;
    // A force or move given while it had no body acts at its first step.
    if (rb->force_.x != 0 || rb->force_.y != 0 || rb->torque_ != 0 || rb->hasMove_ || rb->hasTurn_) queueControls(rb);
}

void PhysicsImpl::removeBody(Rigidbody2D* rb) {
    if (rb->body_) {
        // Its colliders fall back to the next body up, or to static bodies of their own, at
        // the next step; their pairs wait for that step to tell whether they still touch.
        std::vector<Collider2D*> attached = rb->attached_;
        // Runs over a copy because detachFixtures erases from attached_. It must come before
        // DestroyBody, which frees the fixtures still on the body and would leave the colliders
        // with dead pointers.
        for (Collider2D* c : attached) {
            detachFixtures(c);
            c->needsAttach_ = true;
        }
        rb->pendingVelocity_ = fromB2(rb->body_->GetLinearVelocity());
        rb->pendingAngular_ = rb->body_->GetAngularVelocity() * kRad2Deg;
        world.DestroyBody(rb->body_);  // joints on it say goodbye
        rb->body_ = nullptr;
    }
    rb->attached_.clear();
    bodies.erase(std::remove(bodies.begin(), bodies.end(), rb), bodies.end());
    // applyControls uses body_ without a test, so a body leaving the world must leave the queue as
    // well. Its force and move stay in the component, and addBody queues them again.
    if (rb->queued_) {
        rb->queued_ = false;
        controlled.erase(std::remove(controlled.begin(), controlled.end(), rb), controlled.end());
    }
    rb->world_ = nullptr;
    ownersDirty = true;
}

void PhysicsImpl::applyMass(Rigidbody2D* rb) {
    // Box2D derives mass from density times area, so the area is summed at density 1 and each
    // fixture gets mass / area: mass 3 on shapes of area 1 and 0.5 gives density 2. Where shapes
    // overlap, the shared area counts once for each.
    rb->massDirty_ = false;
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    const float mass = std::max(rb->mass_, 1e-4f);
    float area = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
    }
    if (area > 1e-9f) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(mass / area);
        b->ResetMassData();
    } else {
        // No shape: Box2D would make it weigh 1 whatever we say.
        b2MassData md;
        md.mass = mass;
        md.center.SetZero();
        md.I = rb->freezeRotation_ ? 0.f : mass * 0.125f;
        b->SetMassData(&md);
    }
}

// --- colliders --------------------------------------------------------------------------------

void PhysicsImpl::addCollider(Collider2D* c) {
    // Makes no fixtures yet: the next syncColliders attaches the collider, when the bodies above
    // it are known. arrived_ lets beginNewOverlaps test it before that step.
    c->world_ = this;
    c->needsAttach_ = true;
    c->arrived_ = true;
    c->shapeDirty_ = true;
    colliders.push_back(c);
}

// The pairs are copied and erased before the fixtures go, so the EndContact calls that follow find
// none. The hooks come last, when the collider is fully out, so a hook may disable further
// colliders. Without report the pairs vanish with no end hook.
void PhysicsImpl::removeCollider(Collider2D* c, bool report) {
    std::vector<Pair> gone;
    auto mine = [c](const Pair& p) { return p.a == c || p.b == c; };
    for (const Pair& p : pairs)
        if (mine(p) && report && (p.begunA || p.begunB)) gone.push_back(p);
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), mine), pairs.end());
    detachFixtures(c);
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    c->world_ = nullptr;
    for (const Pair& p : gone) deliverEnd(p);
}

void PhysicsImpl::resetPairsOf(Collider2D* c) {
    std::vector<Pair> gone;
    auto mine = [c](const Pair& p) { return p.a == c || p.b == c; };
    for (const Pair& p : pairs)
        if (mine(p) && (p.begunA || p.begunB)) gone.push_back(p);
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), mine), pairs.end());
    // New fixtures make new Box2D contacts, so the pairs begin again as their new kind.
    detachFixtures(c);
    c->needsAttach_ = true;
    for (const Pair& p : gone) deliverEnd(p);
}

b2Body* PhysicsImpl::bodyOf(const Collider2D* c) const {
    if (c->owner_) return c->owner_->body_;
    return c->ownBody_;
}

// Finds the nearest body at or above the collider's object that has a Box2D body; a disabled one
// has none and is passed over for the next parent. typeid matches the exact class, so a subclass
// of Rigidbody2D would not be found.
Rigidbody2D* PhysicsImpl::findOwner(const Collider2D* c) const {
    // Asked of every moved collider each step: a type check, cheaper than a dynamic_cast.
    for (const Transform* t = &c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (typeid(*comp) == typeid(Rigidbody2D))
                if (auto* rb = static_cast<Rigidbody2D*>(comp.get()); rb->body_) return rb;
    return nullptr;
}

void PhysicsImpl::detachFixtures(Collider2D* c) {
    // The owner is forgotten last, as bodyOf needs it to find the fixtures' body. Pairs are not
    // erased here: destroying a touching fixture makes Box2D call EndContact, which lowers their
    // count, and the next dispatch settles the rest. Callers that want new fixtures set
    // needsAttach_ or create them.
    b2Body* body = bodyOf(c);
    if (body) {
        // Whatever touched these fixtures must look again at the next step, asleep or not.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            b2Contact* k = e->contact;
            if (colliderOf(k->GetFixtureA()) == c || colliderOf(k->GetFixtureB()) == c) {
                e->other->SetAwake(true);
                body->SetAwake(true);
            }
        }
        for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);
    }
    c->fixtures_.clear();
    c->parts_.clear();
    if (c->ownBody_) {
        world.DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c->owner_) {
        rb->attached_.erase(std::remove(rb->attached_.begin(), rb->attached_.end(), c), rb->attached_.end());
        rb->massDirty_ = true;
    }
    c->owner_ = nullptr;
}

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finitePose(Vec3 p, float a) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a); }
}  // namespace

void PhysicsImpl::mapParts(const Collider2D* c, const b2Transform& xf, std::vector<ShapePart>& out) {
    // Each point goes from the collider's space to the world and back through xf into the body's,
    // so scale and a child's place end up in the fixture. A corner at world (11, 0.5) on an
    // unturned body at (10, 0) becomes (1, 0.5). With an identity xf the parts stay in world
    // space.
    out.clear();
    localScratch.clear();
    c->localParts(localScratch);
    const Transform& t = c->transform();
    const Vec3 s = t.lossyScale();
    const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    auto toBody = [&](Vec2 local) {
        Vec3 w = t.transformPoint({local.x, local.y, 0});
        return fromB2(b2MulT(xf, b2Vec2(w.x, w.y)));
    };
    for (const ShapePart& lp : localScratch) {
        ShapePart m;
        m.circle = lp.circle;
        if (lp.circle) {
            m.center = toBody(lp.center);
            m.radius = lp.radius * radiusScale;
            if (!(m.radius >= 1e-4f) || !finite(m.center)) continue;  // NaN too: no fixture
        } else {
            Vec2 pts[8];
            bool ok = true;
            for (int k = 0; k < lp.count; ++k) {
                pts[k] = toBody(lp.v[k]);
                ok = ok && finite(pts[k]);
            }
            if (!ok) continue;
            // Scale can mirror the order of the corners or press some together, so the hull is
            // taken again on the mapped points.
            m.count = poly::convexHull(pts, lp.count, m.v, 8, b2_linearSlop);
            if (m.count < 3) continue;  // too thin for Box2D; no fixture rather than a bogus one
        }
        out.push_back(m);
    }
}

void PhysicsImpl::createFixtures(Collider2D* c, b2Body* body) {
    mapParts(c, body->GetTransform(), mappedScratch);
    for (const ShapePart& m : mappedScratch) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef fd;
        fd.shape = shapeOf(m, circle, polygon);
        // On a dynamic body applyMass replaces this with mass / area before Box2D steps, since
        // massDirty_ is set on the owner whenever fixtures are made; on a static body density has
        // no effect.
        fd.density = 1;
        fd.friction = c->friction_;
        fd.restitution = c->bounciness_;
        fd.isSensor = c->trigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    c->parts_ = mappedScratch;
    body->SetAwake(true);
    // Box2D looks for no contact between a static body and a sleeping one, so sleepers near the
    // new fixtures must be woken to notice them.
    wakeAround(body);
}

void PhysicsImpl::attach(Collider2D* c, Rigidbody2D* owner) {
    detachFixtures(c);
    c->owner_ = owner;
    b2Body* body;
    if (owner) {
        owner->attached_.push_back(c);
        owner->massDirty_ = true;
        body = owner->body_;
    } else {
        const Transform& t = c->transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = t.position();
        def.position = {p.x, p.y};
        def.angle = angleOf(t);
        c->ownBody_ = world.CreateBody(&def);
        body = c->ownBody_;
    }
    createFixtures(c, body);
}

// Takes the cheapest way that fits: no change to the fixtures when the mapped parts are the same,
// an edit when kinds and number agree, new fixtures otherwise.
void PhysicsImpl::updateGeometry(Collider2D* c) {
    b2Body* body = bodyOf(c);
    if (!body) return;
    bool moved = false;
    if (c->ownBody_) {
        const Transform& t = c->transform();
        Vec3 p = t.position();
        float a = angleOf(t);
        b2Vec2 bp = body->GetPosition();
        // A broken (NaN) place keeps the last good one rather than reach Box2D.
        if (finitePose(p, a) && (std::fabs(bp.x - p.x) > kPoseTolerance || std::fabs(bp.y - p.y) > kPoseTolerance ||
                                 std::fabs(wrapPi(a - body->GetAngle())) > kPoseTolerance)) {
            body->SetTransform({p.x, p.y}, a);
            moved = true;
        }
    }
    // Parts are held in body space, so a collider that merely rode along with its body compares
    // equal here.
    mapParts(c, body->GetTransform(), mappedScratch);
    if (sameParts(mappedScratch, c->parts_)) {
        if (moved) wakeAround(body);
        return;
    }
    if (sameKinds(c->fixtures_, mappedScratch)) {
        // Same parts, new sizes: edit the shapes, so Box2D keeps its contacts (and nothing ends).
        for (std::size_t i = 0; i < mappedScratch.size(); ++i) {
            const ShapePart& m = mappedScratch[i];
            b2Shape* shape = c->fixtures_[i]->GetShape();
            if (m.circle) {
                auto* cs = static_cast<b2CircleShape*>(shape);
                cs->m_p = toB2(m.center);
                cs->m_radius = m.radius;
            } else {
                b2Vec2 v[8];
                for (int k = 0; k < m.count; ++k) v[k] = toB2(m.v[k]);
                static_cast<b2PolygonShape*>(shape)->Set(v, m.count);
            }
        }
        c->parts_ = mappedScratch;
        // Editing a shape leaves its broad-phase box as it was; syncColliders refreshes the listed
        // bodies, each once however many of its colliders changed.
        if (std::find(resync.begin(), resync.end(), body) == resync.end()) resync.push_back(body);
        if (c->owner_) c->owner_->massDirty_ = true;
        return;
    }
    // A different set of parts: new fixtures. Their pairs only lose count now; the step decides.
    b2Body* keep = body;
    // Has to come before DestroyFixture, which takes the old contacts out of this list.
    for (b2ContactEdge* e = keep->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    for (b2Fixture* f : c->fixtures_) keep->DestroyFixture(f);
    c->fixtures_.clear();
    c->parts_.clear();
    if (c->owner_) c->owner_->massDirty_ = true;
    createFixtures(c, keep);
}

// Wakes the bodies in contact with this one and, through ReportFixture, the dynamic ones whose
// broad-phase box meets one of its fixtures' boxes. The test is by box, so it may also wake a body
// that merely lies near.
void PhysicsImpl::wakeAround(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        for (int i = 1; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB more;
            f->GetShape()->ComputeAABB(&more, body->GetTransform(), i);
            box.Combine(more);
        }
        world.QueryAABB(this, box);
    }
}

bool PhysicsImpl::ReportFixture(b2Fixture* fixture) {
    b2Body* b = fixture->GetBody();
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    return true;
}

// --- joints -----------------------------------------------------------------------------------

void PhysicsImpl::addJoint(HingeJoint2D* j) {
    // The bodies may not exist yet when the joint is enabled, so it is marked here and left to the
    // next step's syncJoints.
    j->world_ = this;
    j->dirty_ = true;
    joints.push_back(j);
}

void PhysicsImpl::destroyJoint(HingeJoint2D* j) {
    if (j->joint_) world.DestroyJoint(j->joint_);
    j->joint_ = nullptr;
    j->builtA_ = j->builtB_ = nullptr;
}

void PhysicsImpl::removeJoint(HingeJoint2D* j) {
    destroyJoint(j);
    joints.erase(std::remove(joints.begin(), joints.end(), j), joints.end());
    j->world_ = nullptr;
}

// Called when Box2D frees a joint along with one of its bodies. The pointer must go, or
// destroyJoint would free the joint a second time.
void PhysicsImpl::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
    if (!j) return;
    j->joint_ = nullptr;
    j->builtA_ = j->builtB_ = nullptr;
    j->dirty_ = true;
}

void PhysicsImpl::syncJoints() {
    for (HingeJoint2D* j : joints) {
        Rigidbody2D* own = j->gameObject().getComponent<Rigidbody2D>();
        b2Body* bodyB = own ? own->body_ : nullptr;
        Rigidbody2D* connected = j->connected_.get();
        // No connected body means the fixed ground; a connected one that has no Box2D body at the
        // moment means no joint.
        b2Body* bodyA = connected ? connected->body_ : ground;
        if (j->joint_ && (j->builtA_ != bodyA || j->builtB_ != bodyB)) j->dirty_ = true;
        if (!j->dirty_) continue;
        destroyJoint(j);
        j->dirty_ = false;
        if (!bodyA || !bodyB || bodyA == bodyB) continue;
        // The anchor is placed from the transform as it is now, and Initialize takes the present
        // angle between the bodies as 0; syncBodies has to run first so that the bodies stand
        // where their transforms do.
        Vec3 w = j->transform().transformPoint({j->anchor_.x, j->anchor_.y, 0});
        b2RevoluteJointDef def;
        // The connected body is A, this one B: the joint angle is this body's turn.
        def.Initialize(bodyA, bodyB, b2Vec2(w.x, w.y));
        def.collideConnected = j->collideConnected_;
        def.enableMotor = j->useMotor_;
        def.motorSpeed = j->motor_.motorSpeed * kDeg2Rad;
        def.maxMotorTorque = std::max(j->motor_.maxMotorTorque, 0.f);
        def.enableLimit = j->useLimits_;
        def.lowerAngle = std::min(j->limits_.min, j->limits_.max) * kDeg2Rad;
        def.upperAngle = std::max(j->limits_.min, j->limits_.max) * kDeg2Rad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(j);
        j->joint_ = world.CreateJoint(&def);
        j->builtA_ = bodyA;
        j->builtB_ = bodyB;
    }
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsImpl::syncBodies() {
    for (Rigidbody2D* rb : bodies) {
        // Only a body awake at some point of the step can have moved in it: one woken after
        // this (by a move, a new shape) starts the step with its sleep timer at 0, so it is
        // still awake after it.
        rb->awakeBefore_ = rb->body_->IsAwake();
        Transform& t = rb->transform();
        uint64_t stamp = t.worldStamp();
        if (stamp == rb->syncedStamp_) continue;
        rb->syncedStamp_ = stamp;
        Vec3 p = t.position();
        float a = angleOf(t);
        if (!finitePose(p, a)) continue;  // a broken (NaN) place keeps the last good one
        // Compared with the last agreed pose, so a new stamp with no real change of place does not
        // wake the body.
        if (std::fabs(p.x - rb->posePos_.x) <= kPoseTolerance && std::fabs(p.y - rb->posePos_.y) <= kPoseTolerance &&
            std::fabs(wrapPi(a - rb->poseAngle_)) <= kPoseTolerance)
            continue;
        // Moved by code, a parent or an animation: teleport, keeping the velocity, and wake it.
        // An awake body is enough for Box2D to lose no begin or end to sleep: it updates every
        // contact with one awake side, and wakes both sides of a solid contact that begins or
        // ends (also one a long jump takes out of the broad phase). Sleeping triggers stay
        // asleep: waking every key a finger passes over would cost every step.
        float unwrapped = rb->body_->GetAngle() + wrapPi(a - rb->body_->GetAngle());
        // The angle stays on the body's own count of turns: a body at 370 degrees whose transform
        // reads 20 goes to 380, not back to 20, since joints measure the difference between body
        // angles.
        rb->body_->SetTransform({p.x, p.y}, unwrapped);
        rb->body_->SetAwake(true);
        rb->posePos_ = {p.x, p.y};
        rb->poseAngle_ = unwrapped;
    }
}

void PhysicsImpl::syncColliders() {
    const bool owners = ownersDirty;
    ownersDirty = false;
    for (Collider2D* c : colliders) {
        const uint64_t stamp = c->transform().worldStamp();
        if (!owners && !c->needsAttach_ && !c->shapeDirty_ && stamp == c->stamp_) continue;
        Rigidbody2D* owner = findOwner(c);
        if (c->needsAttach_ || owner != c->owner_ || (!owner && !c->ownBody_))
            attach(c, owner);
        else
            updateGeometry(c);
        c->needsAttach_ = false;
        c->arrived_ = false;
        c->shapeDirty_ = false;
        c->stamp_ = stamp;
    }
    for (b2Body* b : resync) {
        b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad-phase boxes
        b->SetAwake(true);
        wakeAround(b);
    }
    resync.clear();
    // Comes after all colliders, so a body with several changed ones shares out its mass once,
    // over its final fixtures.
    for (Rigidbody2D* rb : bodies)
        if (rb->massDirty_) applyMass(rb);
}

void PhysicsImpl::queueControls(Rigidbody2D* rb) {
    // queued_ keeps a body in the list once, however often this is called. Without a body the
    // request stays in the component.
    if (rb->queued_ || !rb->body_) return;
    rb->queued_ = true;
    controlled.push_back(rb);
}

void PhysicsImpl::applyControls() {
    const b2Vec2 g = world.GetGravity();
    // Only the bodies given a force, a torque or a move since the last step.
    for (Rigidbody2D* rb : controlled) {
        rb->queued_ = false;
        b2Body* b = rb->body_;
        const bool dynamic = b->GetType() == b2_dynamicBody;
        const Vec2 force = rb->force_;
        // Cleared for a kinematic body too: a force given to it is dropped, not saved for when it
        // turns dynamic.
        rb->force_ = {};
        if (dynamic && (force.x != 0 || force.y != 0)) b->ApplyForceToCenter(toB2(force), true);
        if (rb->torque_ != 0) {
            if (dynamic) b->ApplyTorque(rb->torque_, true);
            rb->torque_ = 0;
        }
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            rb->moving_ = true;
            // A move is a velocity lent for one step; afterStep gives this one back.
            rb->savedVelocity_ = fromB2(b->GetLinearVelocity());
            // The speed that covers the whole way in one step: 0.1 units away makes 5 units per
            // second.
            b2Vec2 v = (1.0f / kStepF) * (toB2(rb->moveTarget_) - b->GetPosition());
            if (dynamic) {
                // Undo what the step adds (gravity, forces) and takes away (damping).
                v *= 1.0f + kStepF * b->GetLinearDamping();
                // With gravity pointing down this adds upward speed: at scale 1 and 9.81 the step
                // takes 0.1962 off, so a wanted 5 upward starts as 5.1962. Box2D applies damping
                // after gravity and forces, which is why the line above scales the wanted speed
                // first.
                v -= kStepF * b->GetGravityScale() * g;
                if (b->GetMass() > 0) v -= (kStepF / b->GetMass()) * toB2(force);
            }
            b->SetLinearVelocity(v);
            b->SetAwake(true);
        }
        if (rb->hasTurn_) {
            rb->hasTurn_ = false;
            rb->turning_ = true;
            rb->savedAngular_ = b->GetAngularVelocity();
            float target = rb->turnTarget_ * kDeg2Rad;
            // wrapPi picks the shorter way round: from 350 to 10 degrees is 20 forward, not 340
            // back, at 1000 degrees per second for this step.
            float w = wrapPi(target - b->GetAngle()) / kStepF;
            if (dynamic) w *= 1.0f + kStepF * b->GetAngularDamping();
            b->SetAngularVelocity(w);
            b->SetAwake(true);
        }
    }
    controlled.clear();
}

void PhysicsImpl::afterStep() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body_;
        if (rb->moving_) {
            rb->moving_ = false;
            // A kinematic body meets nothing; only Box2D's speed cap could stop it short.
            if (b->GetType() == b2_kinematicBody && (fromB2(b->GetPosition()) - rb->moveTarget_).length() > 1e-4f)
                b->SetTransform(toB2(rb->moveTarget_), b->GetAngle());
            // The body goes on with the speed from before the move, so neither the borrowed speed
            // nor a hit during the step stays on it.
            b->SetLinearVelocity(toB2(rb->savedVelocity_));
        }
        if (rb->turning_) {
            rb->turning_ = false;
            b->SetAngularVelocity(rb->savedAngular_);
        }
        if (!rb->awakeBefore_ && !b->IsAwake()) continue;  // slept through the step
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        if (p.x == rb->posePos_.x && p.y == rb->posePos_.y && a == rb->poseAngle_) continue;
        Transform& t = rb->transform();
        // Colliders whose fixtures match their transform now still match after the write.
        for (Collider2D* c : rb->attached_) c->upToDate_ = c->stamp_ == c->transform().worldStamp();
        Vec3 old = t.position();
        t.setPosition({p.x, p.y, old.z});
        // Turned by the difference instead of set, so a tilt about x or y in the transform
        // survives.
        if (a != rb->poseAngle_) t.setRotation(Quat::euler(0, 0, (a - rb->poseAngle_) * kRad2Deg) * t.rotation());
        rb->posePos_ = {p.x, p.y};
        rb->poseAngle_ = a;
        // Marks the write as the world's own, so the next syncBodies does not take it for a move
        // by code.
        rb->syncedStamp_ = t.worldStamp();
        for (Collider2D* c : rb->attached_)
            if (c->upToDate_) c->stamp_ = c->transform().worldStamp();
    }
}

// The order carries data: fixtures are mapped into bodies already in place, joints take their zero
// angle from them, and controls read positions after any teleport. Hooks come last because Box2D
// refuses changes to the world while Step runs. 8 and 3 are Box2D's velocity and position
// iterations.
void PhysicsImpl::step() {
    syncBodies();
    syncColliders();
    syncJoints();
    applyControls();
    world.Step(kStepF, 8, 3);
    afterStep();
    dispatch();
}

// --- pairs and events -------------------------------------------------------------------------

int PhysicsImpl::findPair(uint64_t ka, uint64_t kb) const {
    // A binary search, so pairs must stay sorted and callers pass the smaller serial first. An
    // index is returned because an insert can move the vector; it is good until the list next
    // changes.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(ka, kb), [](const Pair& p, const auto& k) {
        return p.ka < k.first || (p.ka == k.first && p.kb < k.second);
    });
    if (it == pairs.end() || it->ka != ka || it->kb != kb) return -1;
    return static_cast<int>(it - pairs.begin());
}

void PhysicsImpl::refreshInfo(Pair& p) {
    b2Contact* k = p.contact;
    if (!k) return;
    // Box2D orders the two fixtures its own way; with flip the values are turned so that the
    // normal points from a to b and relVel is a's velocity minus b's.
    const bool flip = colliderOf(k->GetFixtureA()) != p.a;
    b2Body* ba = k->GetFixtureA()->GetBody();
    b2Body* bb = k->GetFixtureB()->GetBody();
    if (flip) std::swap(ba, bb);
    p.relVel = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    if (p.trigger) return;
    b2WorldManifold wm;
    wm.normal.SetZero();
    k->GetWorldManifold(&wm);
    const int n = k->GetManifold()->pointCount;
    // With no manifold points the last point and normal stay, so an end can still tell where the
    // touch was.
    if (n > 0) {
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += wm.points[i];
        p.point = fromB2((1.0f / static_cast<float>(n)) * sum);
        p.normal = flip ? fromB2(-wm.normal) : fromB2(wm.normal);
    }
}

void PhysicsImpl::BeginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    if (a->serial() > b->serial()) std::swap(a, b);
    int i = findPair(a->serial(), b->serial());
    if (i < 0) {
        Pair np;
        np.ka = a->serial();
        np.kb = b->serial();
        // Two colliders can part and meet again under the same serials; the id tells a list entry
        // for the old meeting from the new one.
        np.id = ++nextPairId;
        np.a = a;
        np.b = b;
        np.bodyA = a->owner_;
        np.bodyB = b->owner_;
        auto it = std::lower_bound(pairs.begin(), pairs.end(), np, [](const Pair& x, const Pair& y) {
            return x.ka < y.ka || (x.ka == y.ka && x.kb < y.kb);
        });
        i = static_cast<int>(std::distance(pairs.begin(), pairs.insert(it, np)));
    }
    Pair& p = pairs[static_cast<std::size_t>(i)];
    // Counts touching fixture pairs: a polygon of two parts lying on a box with both gives 2, and
    // the pair lasts until the count is back at 0.
    ++p.count;
    p.touched = true;
    if (!p.contact) p.contact = contact;
    // The kind is fixed with the first contact; a pair that has begun keeps it, so its end is of
    // the same kind as its begin.
    if (p.count == 1 && !p.begunA && !p.begunB) {
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        p.contact = contact;
        refreshInfo(p);
    }
}

void PhysicsImpl::EndContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    if (a->serial() > b->serial()) std::swap(a, b);
    int i = findPair(a->serial(), b->serial());
    if (i < 0) return;  // already ended by us (disabled, trigger flag changed)
    Pair& p = pairs[static_cast<std::size_t>(i)];
    if (p.contact == contact) {
        refreshInfo(p);  // last known point and velocity, for the end
        p.contact = nullptr;
        // Another part may still touch: follow that contact, so the point stays fresh.
        if (p.count > 1)
            if (b2Body* body = bodyOf(p.a))
                for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
                    b2Contact* k = e->contact;
                    if (k == contact || !k->IsTouching()) continue;
                    Collider2D* x = colliderOf(k->GetFixtureA());
                    Collider2D* y = colliderOf(k->GetFixtureB());
                    if ((x == p.a && y == p.b) || (x == p.b && y == p.a)) {
                        p.contact = k;
                        break;
                    }
                }
    }
    // At 0 the pair stays in the list: if it touches again within the same step, as after a change
    // of fixtures, dispatch sees a stay and no end.
    --p.count;
}

// Takes all it needs from the pair before the first hook runs, so `p` may be the live pair:
// hooks may end pairs or begin others (and so move `pairs` in memory).
void PhysicsImpl::deliver(const Pair& p, bool toA, int phase) {
    Collider2D* self = toA ? p.a : p.b;
    Collider2D* other = toA ? p.b : p.a;
    GameObject& go = self->gameObject();
    if (p.trigger) {
        switch (phase) {
            case kBegin:
                engine.forEachBehaviour(go, "on overlap begin", [&](Behaviour& b) { b.onOverlapBegin(*other); });
                break;
            case kStay: engine.forEachBehaviour(go, "on overlap", [&](Behaviour& b) { b.onOverlap(*other); }); break;
            default:
                engine.forEachBehaviour(go, "on overlap end", [&](Behaviour& b) { b.onOverlapEnd(*other); });
                break;
        }
        return;
    }
    Collision2D col;
    col.collider = other;
    col.gameObject = &other->gameObject();
    col.rigidbody = other->owner_ ? other->owner_ : (toA ? p.bodyB : p.bodyA).get();
    col.point = p.point;
    // Each side gets its own view: the normal points from the other collider to this one, and the
    // velocity is this one's minus the other's. A toy lying on a floor reads (0, 1), the floor (0,
    // -1).
    col.normal = toA ? -p.normal : p.normal;
    col.relativeVelocity = toA ? p.relVel : -p.relVel;
    switch (phase) {
        case kBegin:
            engine.forEachBehaviour(go, "on contact begin", [&](Behaviour& b) { b.onContactBegin(col); });
            break;
        case kStay: engine.forEachBehaviour(go, "on contact", [&](Behaviour& b) { b.onContact(col); }); break;
        default: engine.forEachBehaviour(go, "on contact end", [&](Behaviour& b) { b.onContactEnd(col); }); break;
    }
}

// A side hears an end only if it heard the begin; the first side's begin hook may have ended the
// pair before the second was told.
void PhysicsImpl::deliverEnd(const Pair& p) {
    if (p.begunA) deliver(p, true, kEnd);
    if (p.begunB) deliver(p, false, kEnd);
}

void PhysicsImpl::dispatch() {
    // The pairs are sorted into lists before any hook runs, since hooks may change pairs. Ends and
    // flashes are copies, as their pairs are erased first; begins and stays are keys, to be found
    // again. They go out as ends, begins, flashes, stays.
    ends.clear();
    flashes.clear();
    begins.clear();
    stays.clear();
    for (Pair& p : pairs) {
        const bool begun = p.begunA || p.begunB;
        // Also true of an overlap begun between steps that Box2D did not confirm, which ends here.
        if (p.count <= 0) {
            if (begun) ends.push_back(p);
            else if (p.touched) flashes.push_back(p);  // Box2D's time-of-impact pass can do this
        } else if (!begun) {
            begins.push_back({p.ka, p.kb, p.id});
        } else {
            stays.push_back({p.ka, p.kb, p.id});
        }
        p.touched = false;
    }
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.count <= 0; }), pairs.end());

    // Hooks may end pairs (disable, trigger flag) or change bodies: look each pair up again
    // before each side.
    for (const Pair& p : ends) deliverEnd(p);
    deliverBegins();
    for (Pair& p : flashes) {
        // Both flags are set on the copy, so each side gets a begin and an end although the pair
        // is no longer in the list.
        p.begunA = p.begunB = true;
        deliver(p, true, kBegin);
        deliver(p, false, kBegin);
        deliverEnd(p);
    }
    for (const PairKey& k : stays) {
        for (int side = 0; side < 2; ++side) {
            int i = findPair(k.ka, k.kb);
            if (i < 0 || pairs[static_cast<std::size_t>(i)].id != k.id) break;
            Pair& live = pairs[static_cast<std::size_t>(i)];
            if (side == 0) refreshInfo(live);
            if (!(side == 0 ? live.begunA : live.begunB)) continue;
            deliver(live, side == 0, kStay);
        }
    }
}

void PhysicsImpl::deliverBegins() {
    for (const PairKey& k : begins) {
        for (int side = 0; side < 2; ++side) {
            int i = findPair(k.ka, k.kb);
            if (i < 0 || pairs[static_cast<std::size_t>(i)].id != k.id) break;
            // The flag is set before the hook runs: if a's hook disables its collider, deliverEnd
            // tells a alone, the lookup for b finds no pair, and b hears neither begin nor end.
            Pair& live = pairs[static_cast<std::size_t>(i)];
            (side == 0 ? live.begunA : live.begunB) = true;
            deliver(live, side == 0, kBegin);
        }
    }
}

// --- overlaps made between steps --------------------------------------------------------------

namespace {

struct CollectFixtures final : b2QueryCallback {
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

// Hooks reach every behaviour of the object; one made during the frame starts first, so its
// object's pairs wait for the next step, as they always did.
bool settled(GameObject& go) {
    if (!go.activeInHierarchy() || go.markedForDestroy()) return false;
    for (const auto& comp : go.components())
        if (const Behaviour* b = comp->asBehaviour(); b && b->live() && !b->started()) return false;
    return true;
}

}  // namespace

// Box2D's own rules for a pair of bodies, so that nothing begins here that the step would not.
bool PhysicsImpl::mayTouch(const Fresh& m, const Collider2D* other, b2Body* otherBody, b2BodyType otherType) const {
    if (!m.c->trigger_ && !other->trigger_) return false;  // contacts keep to the steps
    if (m.type != b2_dynamicBody && otherType != b2_dynamicBody) return false;
    if (m.body && m.body == otherBody) return false;
    if (m.body && otherBody)
        for (const HingeJoint2D* j : joints) {
            // Box2D makes no contacts between jointed bodies unless the joint allows them. The
            // settings are read and not the built joints, as syncJoints may not have made those
            // yet.
            if (j->collideConnected_) continue;
            const Rigidbody2D* own = j->gameObject().getComponent<Rigidbody2D>();
            const Rigidbody2D* connected = j->connected_.get();
            b2Body* x = own ? own->body_ : nullptr;
            b2Body* y = connected ? connected->body_ : ground;
            if ((x == m.body && y == otherBody) || (x == otherBody && y == m.body)) return false;
        }
    // The lookup also stops a second entry when another fixture of the same collider is hit, as
    // add has put the pair in the list by then.
    if (findPair(std::min(m.c->serial(), other->serial()), std::max(m.c->serial(), other->serial())) >= 0)
        return false;  // already touching, or already ending
    return settled(other->gameObject());
}

void PhysicsImpl::beginNewOverlaps() {
    // Gives triggers their begin as soon as a collider has arrived, ahead of the next step. With
    // no arrival there is nothing to do; colliders that merely moved wait for the step.
    bool any = false;
    for (const Collider2D* c : colliders) any = any || c->arrived_;
    if (!any) return;
    // Every collider changed since the last step, with its shape as it is now: its fixtures
    // are stale, so it is tested on these (or, waiting for its start, not at all).
    fresh.clear();
    freshParts.clear();
    // With identity as the body transform mapParts gives world coordinates, so the new shapes need
    // no body.
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    for (Collider2D* c : colliders) {
        const bool changed = c->needsAttach_ || c->shapeDirty_ || c->stamp_ != c->transform().worldStamp() ||
                             (ownersDirty && findOwner(c) != c->owner_);
        if (!changed) continue;
        c->fresh_ = static_cast<int>(fresh.size());
        Fresh& m = fresh.emplace_back();
        m.c = c;
        if (!settled(c->gameObject())) continue;
        m.arrived = c->arrived_;
        mapParts(c, identity, mappedScratch);
        Rigidbody2D* owner = findOwner(c);
        m.body = owner ? owner->body_ : nullptr;
        m.type = m.body ? m.body->GetType() : b2_staticBody;
        m.first = static_cast<int>(freshParts.size());
        m.count = static_cast<int>(mappedScratch.size());
        for (const ShapePart& part : mappedScratch) {
            b2CircleShape circle;
            b2PolygonShape polygon;
            b2AABB box;
            shapeOf(part, circle, polygon)->ComputeAABB(&box, identity, 0);
            if (freshParts.size() == static_cast<std::size_t>(m.first)) m.box = box;
            else m.box.Combine(box);
            freshParts.push_back(part);
        }
    }

    auto overlaps = [&](const Fresh& m, const b2Shape* shape, const b2Transform& xf) {
        for (int k = m.first; k < m.first + m.count; ++k) {
            b2CircleShape circle;
            b2PolygonShape polygon;
            const b2Shape* mine = shapeOf(freshParts[static_cast<std::size_t>(k)], circle, polygon);
            if (b2TestOverlap(mine, 0, shape, 0, identity, xf)) return true;
        }
        return false;
    };
    begins.clear();
    auto add = [&](Collider2D* x, Collider2D* y) {
        Pair np;
        np.a = x->serial() < y->serial() ? x : y;
        np.b = np.a == x ? y : x;
        np.ka = np.a->serial();
        np.kb = np.b->serial();
        np.id = ++nextPairId;
        np.trigger = true;
        // findOwner and not owner_, which is still empty for a collider that has not been
        // attached.
        np.bodyA = findOwner(np.a);
        np.bodyB = findOwner(np.b);
        // No Box2D contact counts for it yet: the next step takes it over, or ends it.
        auto it = std::lower_bound(pairs.begin(), pairs.end(), np, [](const Pair& p, const Pair& q) {
            return p.ka < q.ka || (p.ka == q.ka && p.kb < q.kb);
        });
        pairs.insert(it, np);
        begins.push_back({np.ka, np.kb, np.id});
    };
    CollectFixtures collect;
    collect.out = &found;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const Fresh& m = fresh[i];
        if (m.count == 0) continue;  // squashed to nothing, or waiting for its start
        if (m.arrived) {
            // Against colliders whose fixtures are where their transforms are...
            found.clear();
            world.QueryAABB(&collect, m.box);
            for (b2Fixture* f : found) {
                Collider2D* other = colliderOf(f);
                if (!other || other == m.c || other->fresh_ >= 0) continue;
                b2Body* body = f->GetBody();
                if (mayTouch(m, other, body, body->GetType()) && overlaps(m, f->GetShape(), body->GetTransform()))
                    add(m.c, other);
            }
        }
        // ...and against the others that changed, as they are now.
        for (std::size_t j = i + 1; j < fresh.size(); ++j) {
            const Fresh& n = fresh[j];
            if (n.count == 0 || !(m.arrived || n.arrived) || !b2TestOverlap(m.box, n.box) ||
                !mayTouch(m, n.c, n.body, n.type))
                continue;
            bool touch = false;
            for (int k = n.first; k < n.first + n.count && !touch; ++k) {
                b2CircleShape circle;
                b2PolygonShape polygon;
                touch = overlaps(m, shapeOf(freshParts[static_cast<std::size_t>(k)], circle, polygon), identity);
            }
            if (touch) add(m.c, n.c);
        }
    }
    for (const Fresh& m : fresh) m.c->fresh_ = -1;
    fresh.clear();
    // add appends in the order of the search; sorting by serials gives the hooks the order that
    // dispatch would.
    std::sort(begins.begin(), begins.end(),
              [](const PairKey& p, const PairKey& q) { return p.ka < q.ka || (p.ka == q.ka && p.kb < q.kb); });
    deliverBegins();
}

// --- PhysicsWorld -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<PhysicsImpl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::simulate(double frameDt) {
    // Frames seldom match the step, so time is saved up: at 1/60 s the first frame makes no step,
    // the second reaches 0.0333, runs one and keeps 0.0133.
    accumulator_ += frameDt;
    if (accumulator_ > kMaxStepsTime) accumulator_ = kMaxStepsTime;  // a stall drops the rest
    // The slack of 1e-9 lets a sum that rounding left a hair under 0.02 still count as a step.
    while (accumulator_ + 1e-9 >= kStepSeconds) {
        accumulator_ -= kStepSeconds;
        engine_.setInPhysicsStep(true);
        // Runs before the step, so a force given in a fixed update acts in that same step.
        engine_.runFixedUpdates();
        impl_->step();
        engine_.setInPhysicsStep(false);
        ++steps_;
    }
}

void PhysicsWorld::beginNewOverlaps() {
    engine_.setInPhysicsStep(true);  // physics hooks always see the step as their frame time
    impl_->beginNewOverlaps();
    engine_.setInPhysicsStep(false);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }

// Includes the ground body and the static bodies made for colliders without a Rigidbody2D.
int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }

int PhysicsWorld::touchingPairs() const {
    int n = 0;
    for (const Pair& p : impl_->pairs)
        if (p.count > 0) ++n;
    return n;
}

Collider2D* PhysicsWorld::pickCollider(Vec2 w) const {
    Collider2D* best = nullptr;
    bool bestUi = false;
    int bestOrder = 0;
    float bestZ = 0;
    uint64_t bestSerial = 0;
    for (Collider2D* c : impl_->colliders) {
        if (!c->live() || !c->overlapPoint(w)) continue;
        GameObject& go = c->gameObject();
        const bool ui = go.getComponent<UIImage>() != nullptr;
        const SpriteRenderer* sr = go.getComponent<SpriteRenderer>();
        const int order = sr ? sr->sortingOrder : 0;
        const float z = go.transform().position().z;
        const uint64_t serial = go.serial();
        // Compared key by key: an object with a UIImage first, then higher sortingOrder, smaller
        // z, higher serial. A later key counts when all before it are equal, so order 2 at z = 9
        // beats order 1 at z = 0. Two colliders of one object tie, and the one earlier in the list
        // stays.
        bool better;
        if (!best) better = true;
        else if (ui != bestUi) better = ui;
        else if (order != bestOrder) better = order > bestOrder;
        else if (z != bestZ) better = z < bestZ;  // the camera looks down +z: smaller z is nearer
        else better = serial > bestSerial;
        if (better) {
            best = c;
            bestUi = ui;
            bestOrder = order;
            bestZ = z;
            bestSerial = serial;
        }
    }
    return best;
}

GameObject* PhysicsWorld::pick(Vec2 w) const {
    Collider2D* c = pickCollider(w);
    return c ? &c->gameObject() : nullptr;
}

}  // namespace eng
