// Inside the physics world: the Box2D world, the registered components, and our own book of
// touching pairs. Only platform/physics/ includes this.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/physics.h"

namespace eng {

// Two colliders that touch, in serial order (a before b). Box2D reports fixture pairs; a
// collider may have several fixtures, so `count` adds them up and the pair as a whole begins
// and ends. Ends found while fixtures are rebuilt only lower the count; the step that follows
// decides, so a resize never ends and begins a pair again.
struct Pair {
    uint64_t ka = 0, kb = 0;
    uint64_t id = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    int count = 0;
    bool trigger = false;
    bool begunA = false, begunB = false;  // its begin reached that side
    bool touched = false;                  // Box2D began a contact of it during this step
    b2Contact* contact = nullptr;          // one touching Box2D contact of the pair, if known
    Vec2 point{}, normal{};                // normal from a toward b
    Vec2 relVel{};                         // a's velocity minus b's
    // Each side's body when the pair began: an end still names the body of a side that went
    // away (its collider is detached from it by then). Weak, so a freed body reads empty.
    Ref<Rigidbody2D> bodyA, bodyB;
};

struct PairKey {
    uint64_t ka = 0, kb = 0, id = 0;
};

struct PhysicsImpl final : b2ContactListener, b2DestructionListener, b2QueryCallback {
    explicit PhysicsImpl(Engine& e);
    ~PhysicsImpl() override;

    Engine& engine;
    b2World world;
    b2Body* ground = nullptr;  // the world end of a joint without a connected body
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<HingeJoint2D*> joints;
    std::vector<Pair> pairs;  // sorted by (ka, kb)
    uint64_t nextPairId = 0;
    bool ownersDirty = true;

    // Reused every step, so that a steady scene allocates nothing.
    std::vector<Pair> ends, flashes;  // flashes: began and ended within one step
    std::vector<PairKey> begins, stays;
    std::vector<ShapePart> localScratch, mappedScratch;
    std::vector<b2Body*> resync;
    std::vector<Rigidbody2D*> controlled;  // given a force, torque or move since the last step

    // A collider changed since the last step (made, enabled, moved, resized, given a new
    // body), with its shape where its transform puts it now; `first` and `count` index
    // `freshParts`, in world space.
    struct Fresh {
        Collider2D* c = nullptr;
        bool arrived = false;  // made or enabled since the last step
        b2Body* body = nullptr;  // the body it will belong to; nullptr: a static one of its own
        b2BodyType type = b2_staticBody;
        b2AABB box{};
        int first = 0, count = 0;
    };
    std::vector<Fresh> fresh;
    std::vector<ShapePart> freshParts;
    std::vector<b2Fixture*> found;

    // --- components come and go ------------------------------------------------------------
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void addCollider(Collider2D* c);
    // Ends (reported when `report`) and forgets every pair of `c`, and drops its fixtures.
    void removeCollider(Collider2D* c, bool report);
    void resetPairsOf(Collider2D* c);  // the trigger flag changed
    void addJoint(HingeJoint2D* j);
    void removeJoint(HingeJoint2D* j);
    void destroyJoint(HingeJoint2D* j);
    void applyMass(Rigidbody2D* rb);

    // --- one fixed step --------------------------------------------------------------------
    void step();
    void syncBodies();
    void syncColliders();
    void syncJoints();
    void queueControls(Rigidbody2D* rb);  // it has a force, torque or move for the next step
    void applyControls();
    void afterStep();
    void dispatch();
    void deliverBegins();  // the pairs of `begins`, each side in turn
    // After the frame's hooks: colliders made or enabled since the last step begin their overlaps.
    void beginNewOverlaps();
    bool mayTouch(const Fresh& m, const Collider2D* other, b2Body* otherBody, b2BodyType otherType) const;

    // --- helpers ---------------------------------------------------------------------------
    Rigidbody2D* findOwner(const Collider2D* c) const;
    b2Body* bodyOf(const Collider2D* c) const;
    void attach(Collider2D* c, Rigidbody2D* owner);
    void updateGeometry(Collider2D* c);
    void detachFixtures(Collider2D* c);
    void createFixtures(Collider2D* c, b2Body* body);
    // The collider's parts in the frame of `xf`, skipping parts too small for Box2D.
    void mapParts(const Collider2D* c, const b2Transform& xf, std::vector<ShapePart>& out);
    void wakeAround(b2Body* body);
    int findPair(uint64_t ka, uint64_t kb) const;
    void deliver(const Pair& p, bool toA, int phase);
    void deliverEnd(const Pair& p);
    void refreshInfo(Pair& p);

    // Box2D callbacks.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
    bool ReportFixture(b2Fixture* fixture) override;  // wakes what a moved body lands on
};

inline Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
// The z angle of a transform, radians, from its rotated x axis (any x/y tilt is ignored).
float angleOf(const Transform& t);

}  // namespace eng
