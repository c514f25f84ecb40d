// Physics over Box2D 2.4: rigid bodies, colliders, hinge joints, overlap and contact dispatch,
// and pointer picking. Box2D itself stays inside platform/physics/.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/scene/gameobject.h"
#include "platform/scene/object.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace eng {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
struct PhysicsImpl;

// What a contact hook is told about the other side.
struct Collision2D {
    Collider2D* collider = nullptr;  // the other side
    GameObject* gameObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the other side's body; nullptr for a static collider
    Vec2 relativeVelocity{};           // this side's velocity minus the other's (at the begin, then per step)
    Vec2 point{};                      // a world contact point
    Vec2 normal{};                     // unit, pointing from the other collider toward this one
};

// A dynamic (default) or kinematic body. Colliders on its object and below belong to it.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // The body's whole mass; fixture densities are set so that they add up to it.
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }  // linear damping
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // Continuous collision against other moving bodies, for fast small things.
    bool bullet() const { return bullet_; }
    void setBullet(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degPerSecond);

    // Continuous force and torque: they act during the next physics step (velocity change =
    // force / mass x 0.02 s) and are then cleared. Torque is in Box2D's units (N m, radians).
    void addForce(Vec2 force);
    void addTorque(float torque);
    // An instant change of momentum (velocity change = impulse / mass).
    void addImpulse(Vec2 impulse);
    // Reach this point (rotation, degrees) within the next step, colliding on the way; the
    // velocity the body had is restored afterwards.
    void movePosition(Vec2 worldPoint);
    void moveRotation(float degrees);

    Vec2 position() const;  // the body's world position (its object's, between steps)
    float rotation() const;  // degrees
    bool isAwake() const;
    void wakeUp();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend struct PhysicsImpl;
    PhysicsImpl* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool kinematic_ = false;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool bullet_ = false;

    Vec2 pendingVelocity_{};  // kept while there is no body
    float pendingAngular_ = 0;
    Vec2 force_{};
    float torque_ = 0;
    bool hasMove_ = false, hasTurn_ = false;
    Vec2 moveTarget_{};
    float turnTarget_ = 0;
    Vec2 savedVelocity_{};
    float savedAngular_ = 0;
    bool moving_ = false, turning_ = false;
    bool massDirty_ = false;
    bool queued_ = false;  // in the world's list of bodies with controls for the next step
    bool awakeBefore_ = false;  // awake as the step began

    // The body pose that matches the transform, and the transform stamp it was taken at.
    Vec2 posePos_{};
    float poseAngle_ = 0;
    uint64_t syncedStamp_ = 0;
    std::vector<Collider2D*> attached_;
};

// One part of a collider's shape, in some frame: a circle or a convex polygon (<= 8 vertices).
struct ShapePart {
    bool circle = false;
    int count = 0;
    Vec2 v[8];
    Vec2 center{};
    float radius = 0;
};

// The base of box, circle and polygon colliders. The enabled flag is the component's.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    bool isTrigger() const { return trigger_; }
    // Ends this collider's overlaps and contacts at once (reported to both sides); the new
    // kind of pair begins at the next step if the shapes still touch.
    void setTrigger(bool on);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }  // restitution 0..1
    void setBounciness(float b);

    // The body it moves with (nearest enabled rigid body on its object or above), or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the collider, as its transform is now.
    virtual bool overlapPoint(Vec2 worldPoint) const = 0;

protected:
    // The shape in the collider's own space (offset included), in convex parts.
    virtual void localParts(std::vector<ShapePart>& out) const = 0;
    void shapeChanged() { shapeDirty_ = true; }
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend struct PhysicsImpl;
    Vec2 offset_{};
    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    PhysicsImpl* world_ = nullptr;
    std::size_t index_ = 0;            // in the world's list
    Rigidbody2D* owner_ = nullptr;     // body it is attached to, or nullptr (own static body)
    b2Body* ownBody_ = nullptr;        // static body of its own when there is no owner
    std::vector<b2Fixture*> fixtures_;
    std::vector<ShapePart> parts_;     // as built, in the body's frame
    uint64_t stamp_ = 0;               // transform stamp the fixtures match
    bool shapeDirty_ = true;
    bool needsAttach_ = true;
    bool arrived_ = false;  // made or enabled since the last step
    bool upToDate_ = false;
    int fresh_ = -1;  // its place among the colliders changed since the last step, while they are looked at
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        shapeChanged();
    }
    bool overlapPoint(Vec2 worldPoint) const override;

protected:
    void localParts(std::vector<ShapePart>& out) const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    bool overlapPoint(Vec2 worldPoint) const override;

protected:
    void localParts(std::vector<ShapePart>& out) const override;

private:
    float radius_ = 0.5f;
};

// Any simple outline: concave or long outlines are split into convex parts that still count
// as one collider.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p);
    bool overlapPoint(Vec2 worldPoint) const override;

protected:
    void localParts(std::vector<ShapePart>& out) const override;

private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> convex_;  // cached split of points_
};

struct JointMotor2D {
    float motorSpeed = 0;         // degrees per second, counter-clockwise
    float maxMotorTorque = 10000;
};

struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 359;
};

// Pins its object's rigid body to the connected body (or to the world) at `anchor`, a point in
// the object's own space. The joint angle is this body's turn relative to the connected one,
// counter-clockwise, 0 where the joint was made; motor and limits work on that angle.
class HingeJoint2D final : public Component {
public:
    ~HingeJoint2D() override;

    Ref<Rigidbody2D> connectedBody() const { return connected_; }
    void setConnectedBody(Ref<Rigidbody2D> b);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    bool enableCollision() const { return collideConnected_; }
    void setEnableCollision(bool on);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D m);
    float motorSpeed() const { return motor_.motorSpeed; }
    void setMotorSpeed(float degPerSecond);
    float maxMotorTorque() const { return motor_.maxMotorTorque; }
    void setMaxMotorTorque(float t);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D l);
    float lowerAngle() const { return limits_.min; }
    void setLowerAngle(float deg);
    float upperAngle() const { return limits_.max; }
    void setUpperAngle(float deg);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend struct PhysicsImpl;
    void pushMotor();
    void pushLimits();
    Ref<Rigidbody2D> connected_;
    Vec2 anchor_{};
    bool collideConnected_ = false;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;

    PhysicsImpl* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    b2Body* builtA_ = nullptr;  // the bodies the joint was made between
    b2Body* builtB_ = nullptr;
    bool dirty_ = true;
};

class PhysicsWorld {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kMaxStepsTime = 0.35f;
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Step 3 of the frame: whole fixed steps out of the accumulated frame time; each runs the
    // every-physics-step hooks, pushes moved transforms, steps Box2D, writes the bodies back and
    // dispatches the step's overlaps and contacts.
    void simulate(double frameDt);
    // After the frame's hooks: a collider made or enabled during the frame begins its
    // overlaps now, against everything as it is now, so that a finger's marker sounds its key
    // in the frame that saw the finger land, step or no step. Box2D takes the pair over at the
    // next step without a second begin; moves, ends and contacts keep to the steps.
    void beginNewOverlaps();
    // The object drawn on top whose enabled collider (triggers included) holds the world point.
    GameObject* pick(Vec2 worldPoint) const;
    Collider2D* pickCollider(Vec2 worldPoint) const;
    int stepsTaken() const { return steps_; }
    Vec2 gravity() const;
    void setGravity(Vec2 g);
    // Pairs touching now (overlaps and contacts), for tests and diagnostics.
    int touchingPairs() const;
    // Box2D bodies in the world now (the ground body of joints included), for leak tests.
    int bodyCount() const;

    PhysicsImpl& impl() { return *impl_; }

private:
    Engine& engine_;
    std::unique_ptr<PhysicsImpl> impl_;
    double accumulator_ = 0;
    int steps_ = 0;
};

// Adds "body" to a dump entry for a rigid body, and a {enabled, trigger} item to `colliders`
// for a collider; anything else is left alone.
void dumpPhysics(const Component& c, nlohmann::ordered_json& entry, nlohmann::ordered_json& colliders);

}  // namespace eng
