// Rigid bodies, colliders and hinge joints: their settings, and how they join the world.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/physics/physics.h"
#include "platform/physics/polygon.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

namespace {

// Null when the object belongs to no engine; the onEnabled hooks below then register nothing, and
// the component lives on its stored settings.
PhysicsImpl* worldOf(const Component& c) {
    Engine* e = c.gameObject().engine();
    return e ? &e->physics().impl() : nullptr;
}

// The point in the collider's own space; false where the transform squashes it flat.
bool toLocal(const Transform& t, Vec2 world, Vec2& local) {
    Vec3 s = t.lossyScale();
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;
    // The point is given the transform's own depth, so an object at z = 5 is tested in its own
    // plane and a tilt mixes no false depth into x and y.
    Vec3 l = t.inverseTransformPoint({world.x, world.y, t.position().z});
    local = {l.x, l.y};
    return true;
}

}  // namespace

// --- Rigidbody2D ------------------------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() {
    // removeBody sets world_ back to null, so of onDisabled, onDestroyed and this destructor the
    // first to run takes the body out and the others find nothing to do. Colliders and joints
    // below follow the same scheme.
    if (world_) world_->removeBody(this);
}

void Rigidbody2D::onEnabled() {
    if (PhysicsImpl* w = worldOf(*this)) w->addBody(this);
}

// removeBody saves the velocities in the pending fields, so a body disabled at 3 units per second
// and enabled again goes on at 3.
void Rigidbody2D::onDisabled() {
    if (world_) world_->removeBody(this);
}

void Rigidbody2D::onDestroyed() {
    if (world_) world_->removeBody(this);
}

void Rigidbody2D::setKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    if (!body_) return;
    // Box2D drops the body's contacts here; the next step tells which pairs still touch.
    body_->SetType(on ? b2_kinematicBody : b2_dynamicBody);
    // SetType drops the contacts without asking for new ones; this asks, so a pair that still
    // touches goes on instead of ending and beginning again.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    // Neither forces nor damping act on a kinematic body, so the speed it had as a dynamic one
    // would carry it on for good.
    if (on) {
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
    }
    // Changes nothing on a kinematic body, yet is needed on the way back: applyMass clears the
    // dirty flag even when it skips the body, so a step would not restore the mass by itself.
    world_->applyMass(this);
    body_->SetAwake(true);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        body_->SetAwake(true);  // a resting body must feel its new weight
    }
}

void Rigidbody2D::setMass(float m) {
    mass_ = m;
    if (body_) {
        world_->applyMass(this);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (body_) {
        // SetFixedRotation stops the spin and recomputes the mass from the fixtures, which loses
        // the mass set by hand on a body without shapes; applyMass puts it back.
        body_->SetFixedRotation(on);
        world_->applyMass(this);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setBullet(bool on) {
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngular_;
}

void Rigidbody2D::setAngularVelocity(float deg) {
    if (!body_) {
        pendingAngular_ = deg;
        return;
    }
    body_->SetAngularVelocity(deg * kDeg2Rad);
}

// Forces add up until the next step, where applyControls hands over the sum and clears it: (1, 0)
// given twice pushes as (2, 0) for that one step. Without a body the sum waits, and addBody queues
// it.
void Rigidbody2D::addForce(Vec2 f) {
    force_ += f;
    if (world_) world_->queueControls(this);
}

void Rigidbody2D::addTorque(float t) {
    torque_ += t;
    if (world_) world_->queueControls(this);
}

void Rigidbody2D::addImpulse(Vec2 i) {
    if (body_) {
        body_->ApplyLinearImpulseToCenter(toB2(i), true);
    } else if (!kinematic_) {
        // An impulse changes the velocity by impulse / mass, here on the pending velocity: (4, 0)
        // on mass 2 adds (2, 0). The floor of 1e-4 is the one applyMass uses and keeps a zero mass
        // from dividing by 0.
        pendingVelocity_ += i / std::max(mass_, 1e-4f);
    }
}

void Rigidbody2D::movePosition(Vec2 p) {
    moveTarget_ = p;
    hasMove_ = true;
    if (world_) world_->queueControls(this);
}

void Rigidbody2D::moveRotation(float deg) {
    turnTarget_ = deg;
    hasTurn_ = true;
    if (world_) world_->queueControls(this);
}

// With a body this is Box2D's place, so after code has moved the transform it still gives the old
// one until the next step takes the move over.
Vec2 Rigidbody2D::position() const {
    if (body_) return fromB2(body_->GetPosition());
    Vec3 p = transform().position();
    return {p.x, p.y};
}

// The body's angle counts full turns, while angleOf lies within half a turn either way: a body
// that has turned 450 degrees from 0 reads 450 here, and 90 once it is disabled.
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : angleOf(transform()) * kRad2Deg; }

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

// --- Collider2D -------------------------------------------------------------------------------

Collider2D::~Collider2D() {
    // No end hooks from here: the derived part of the collider is already destroyed, so it must
    // not be handed to a hook.
    if (world_) world_->removeCollider(this, false);
}

void Collider2D::onEnabled() {
    if (PhysicsImpl* w = worldOf(*this)) w->addCollider(this);
}

void Collider2D::onDisabled() {
    // Disabled, deactivated or about to be destroyed: the pairs end now, while both sides exist.
    if (world_) world_->removeCollider(this, true);
}

void Collider2D::onDestroyed() {
    if (world_) world_->removeCollider(this, false);
}

void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}

void Collider2D::setTrigger(bool on) {
    // resetPairsOf ends and restarts the touching pairs, so setting the same value again must not
    // get that far.
    if (on == trigger_) return;
    trigger_ = on;
    if (world_) world_->resetPairsOf(this);
}

void Collider2D::setFriction(float f) {
    friction_ = f;
    for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
    // Box2D mixes the two frictions when a contact is made and keeps the result, so existing
    // contacts must mix again or a resting object would keep its old grip. By default 0.4 against
    // 0.9 gives sqrt(0.36) = 0.6.
    if (b2Body* b = world_ ? world_->bodyOf(this) : nullptr)
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void Collider2D::setBounciness(float r) {
    bounciness_ = r;
    for (b2Fixture* fx : fixtures_) fx->SetRestitution(r);
    if (b2Body* b = world_ ? world_->bodyOf(this) : nullptr)
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // owner_ is the body the fixtures sit on since the last attach. A collider not attached yet,
    // or one on a static body of its own, has none, so the search climbs from its own object to
    // the first live body.
    if (owner_) return owner_;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->live()) return rb;
    return nullptr;
}

void BoxCollider2D::localParts(std::vector<ShapePart>& out) const {
    ShapePart p;
    // fabs keeps the corners in counter-clockwise order for a negative size. Size (2, 1) with
    // offset (1, 0) gives x from 0 to 2 and y from -0.5 to 0.5.
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vec2 o = offset();
    p.count = 4;
    p.v[0] = {o.x - hx, o.y - hy};
    p.v[1] = {o.x + hx, o.y - hy};
    p.v[2] = {o.x + hx, o.y + hy};
    p.v[3] = {o.x - hx, o.y + hy};
    out.push_back(p);
}

bool BoxCollider2D::overlapPoint(Vec2 w) const {
    Vec2 l;
    if (!toLocal(transform(), w, l)) return false;
    const Vec2 o = offset();
    return std::fabs(l.x - o.x) <= std::fabs(size_.x) * 0.5f && std::fabs(l.y - o.y) <= std::fabs(size_.y) * 0.5f;
}

void CircleCollider2D::localParts(std::vector<ShapePart>& out) const {
    ShapePart p;
    p.circle = true;
    p.center = offset();
    p.radius = std::fabs(radius_);
    out.push_back(p);
}

bool CircleCollider2D::overlapPoint(Vec2 w) const {
    // As Box2D sees it: a round circle, scaled by the larger of the two axes.
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    Vec3 c = t.transformPoint({offset().x, offset().y, 0});
    float r = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
    // Written as a negation so that a NaN radius fails too; r < 1e-4f would let it through.
    if (!(r >= 1e-4f)) return false;  // squashed to nothing: Box2D has no shape for it either
    return (Vec2{c.x, c.y} - w).sqrLength() <= r * r;
}

PolygonCollider2D::PolygonCollider2D() { setPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

void PolygonCollider2D::setPoints(std::vector<Vec2> p) {
    points_ = std::move(p);
    // Box2D takes convex polygons of up to 8 corners, so the outline is cut into pieces for the
    // fixtures; points_ keeps the whole outline for overlapPoint.
    poly::decompose(points_, convex_, 8);
    shapeChanged();
}

void PolygonCollider2D::localParts(std::vector<ShapePart>& out) const {
    const Vec2 o = offset();
    for (const auto& part : convex_) {
        // A piece outside 3 to 8 corners would overrun the arrays of 8 or be no polygon at all, so
        // it is left out and the other pieces stay.
        if (part.size() < 3 || part.size() > 8) continue;
        ShapePart p;
        p.count = static_cast<int>(part.size());
        for (int k = 0; k < p.count; ++k) p.v[k] = part[static_cast<std::size_t>(k)] + o;
        out.push_back(p);
    }
}

bool PolygonCollider2D::overlapPoint(Vec2 w) const {
    Vec2 l;
    if (convex_.empty() || !toLocal(transform(), w, l)) return false;
    // The offset is taken off the point and not added to the outline: with offset (1, 0) the local
    // point (1.2, 0) is tested as (0.2, 0).
    return poly::contains(points_, l - offset());
}

// --- HingeJoint2D -----------------------------------------------------------------------------

HingeJoint2D::~HingeJoint2D() {
    if (world_) world_->removeJoint(this);
}

void HingeJoint2D::onEnabled() {
    if (PhysicsImpl* w = worldOf(*this)) w->addJoint(this);
}

void HingeJoint2D::onDisabled() {
    if (world_) world_->removeJoint(this);
}

void HingeJoint2D::onDestroyed() {
    if (world_) world_->removeJoint(this);
}

// Box2D fixes the bodies, the anchor and the collide flag when a joint is made, so this and the
// next two setters ask syncJoints for a new joint. That one counts its angle from the pose at that
// moment, which also shifts what the limits mean.
void HingeJoint2D::setConnectedBody(Ref<Rigidbody2D> b) {
    connected_ = b;
    dirty_ = true;
}

void HingeJoint2D::setAnchor(Vec2 a) {
    anchor_ = a;
    dirty_ = true;
}

void HingeJoint2D::setEnableCollision(bool on) {
    collideConnected_ = on;
    dirty_ = true;
}

void HingeJoint2D::pushMotor() {
    // Motor settings can change on the living joint, which keeps its zero angle. Without a joint
    // the fields alone are set, and syncJoints reads them when it makes one.
    if (!joint_) return;
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(motor_.maxMotorTorque, 0.f));
}

void HingeJoint2D::pushLimits() {
    if (!joint_) return;
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    j->EnableLimit(useLimits_);
    // Box2D asserts that lower <= upper, so the two are sorted here while the fields stay as
    // given. Changing 0 .. 45 into 90 .. 120 one setter at a time passes through min 90, max 45,
    // applied as 45 .. 90.
    j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad, std::max(limits_.min, limits_.max) * kDeg2Rad);
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    pushMotor();
}

void HingeJoint2D::setMotor(JointMotor2D m) {
    motor_ = m;
    pushMotor();
}

void HingeJoint2D::setMotorSpeed(float deg) {
    motor_.motorSpeed = deg;
    pushMotor();
}

void HingeJoint2D::setMaxMotorTorque(float t) {
    motor_.maxMotorTorque = t;
    pushMotor();
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    pushLimits();
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
    limits_ = l;
    pushLimits();
}

void HingeJoint2D::setLowerAngle(float deg) {
    limits_.min = deg;
    pushLimits();
}

void HingeJoint2D::setUpperAngle(float deg) {
    limits_.max = deg;
    pushLimits();
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0.f;
}

// --- registration and dumps -------------------------------------------------------------------

ENG_COMPONENT(Rigidbody2D, property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::setKinematic),
              property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale),
              notNegative(property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)),
              notNegative(property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag)),
              notNegative(property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)),
              property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation),
              property("bullet", &Rigidbody2D::bullet, &Rigidbody2D::setBullet))

#define ENG_COLLIDER_FIELDS(cls)                                                 \
    property("offset", &cls::offset, &cls::setOffset),                           \
        property("isTrigger", &cls::isTrigger, &cls::setTrigger),                \
        property("friction", &cls::friction, &cls::setFriction),                 \
        property("bounciness", &cls::bounciness, &cls::setBounciness)

ENG_COMPONENT(BoxCollider2D, property("size", &BoxCollider2D::size, &BoxCollider2D::setSize),
              ENG_COLLIDER_FIELDS(BoxCollider2D))
ENG_COMPONENT(CircleCollider2D, property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius),
              ENG_COLLIDER_FIELDS(CircleCollider2D))
ENG_COMPONENT(PolygonCollider2D, property("points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints),
              ENG_COLLIDER_FIELDS(PolygonCollider2D))
#undef ENG_COLLIDER_FIELDS

ENG_COMPONENT(HingeJoint2D, property("connectedBody", &HingeJoint2D::connectedBody, &HingeJoint2D::setConnectedBody),
              property("anchor", &HingeJoint2D::anchor, &HingeJoint2D::setAnchor),
              property("enableCollision", &HingeJoint2D::enableCollision, &HingeJoint2D::setEnableCollision),
              property("useMotor", &HingeJoint2D::useMotor, &HingeJoint2D::setUseMotor),
              property("motorSpeed", &HingeJoint2D::motorSpeed, &HingeJoint2D::setMotorSpeed),
              property("maxMotorTorque", &HingeJoint2D::maxMotorTorque, &HingeJoint2D::setMaxMotorTorque),
              property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::setUseLimits),
              property("lowerAngle", &HingeJoint2D::lowerAngle, &HingeJoint2D::setLowerAngle),
              property("upperAngle", &HingeJoint2D::upperAngle, &HingeJoint2D::setUpperAngle))

void dumpPhysics(const Component& c, nlohmann::ordered_json& entry, nlohmann::ordered_json& colliders) {
    if (auto* rb = dynamic_cast<const Rigidbody2D*>(&c)) {
        // The first body to reach the entry fills it and a further one is ignored, while each
        // collider below adds a record of its own.
        if (entry.contains("body")) return;
        Vec2 v = rb->velocity();
        entry["body"] = {{"velocity", nlohmann::ordered_json::array({v.x, v.y})},
                         {"angular_velocity", rb->angularVelocity()},
                         {"gravity_scale", rb->gravityScale()},
                         {"kinematic", rb->isKinematic()}};
    } else if (auto* col = dynamic_cast<const Collider2D*>(&c)) {
        colliders.push_back({{"enabled", col->enabled()}, {"trigger", col->isTrigger()}});
    }
}

}  // namespace eng
