// Physics: forces and gravity per step, overlap and contact hooks (begin, every step, end, and the
// ends that disabling, deactivating, destroying or a trigger flag change must report), resizes
// that keep pairs, transforms that move colliders, polygons split into parts, hinge motors,
// moves, clones, picking, scene-file fields and dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness.h"
#include "platform/physics/polygon.h"
#include "platform/physics/world_impl.h"

using namespace eng;

namespace {

// Shared by the probes of whichever engine is running, so entries from different objects stand in
// the order their hooks ran and a test can compare the order itself. It outlives a test's engine,
// so it has to be cleared before each test and before each case that builds an engine of its own.
std::vector<std::string> g_log;

// Writes "object:hook:other" for every physics and pointer hook it gets.
class CountingProbe : public Behaviour {
public:
    // A copy of the last begin, kept so a test can look at the contact's details after the step.
    // The pointers inside it refer to engine objects, so read it while those objects still exist.
    Collision2D lastBegin;
    void onOverlapBegin(Collider2D& o) override { note("overlap begin", o); }
    void onOverlap(Collider2D& o) override { note("overlap", o); }
    void onOverlapEnd(Collider2D& o) override { note("overlap end", o); }
    void onContactBegin(const Collision2D& c) override {
        note("contact begin", *c.collider);
        lastBegin = c;
    }
    void onContact(const Collision2D& c) override { note("contact", *c.collider); }
    void onContactEnd(const Collision2D& c) override { note("contact end", *c.collider); }

private:
    // Both names are read when the hook runs, so an object must have its final name before its
    // first step. A ball "bola" entering "caixa" logs "bola:overlap begin:caixa", and the box's
    // own probe logs the mirrored entry.
    void note(const char* what, Collider2D& other) { g_log.push_back(name() + ":" + what + ":" + other.name()); }
};
ENG_BEHAVIOUR(CountingProbe)

// Clones an object from an overlap end, as a game might spawn a puff when something leaves.
class SpawnOnEnd : public Behaviour {
public:
    // Forty creations in one hook call are enough to make a growing container move its storage, so
    // a reference or iterator into the engine's objects that is held across the hook would be left
    // dangling.
    void onOverlapEnd(Collider2D&) override {
        for (int i = 0; i < 40; ++i) engine().createObject("puff");
    }
};
ENG_BEHAVIOUR(SpawnOnEnd)

int count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }

// Hook names share their beginnings, so a short prefix covers several of them: "bola:overlap"
// matches the begin, ongoing and end entries alike, while "bola:overlap end" matches ends with any
// other object. Use count() when the other side matters.
int countPrefix(const std::string& prefix) {
    // rfind with start position 0 can match only at the front of the string, which makes it a
    // starts-with test that does not search the rest of the entry.
    return static_cast<int>(
        std::count_if(g_log.begin(), g_log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

// GoogleTest builds a new fixture object for each test, so the engine and its physics clock start
// fresh, but the log is global and does not. Bodies made here have gravity scale 0 unless a test
// asks for more, so they stay where they are put.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) e.frame(0.02);  // one physics step per frame
    }

    // Makes a dynamic body without a collider, so it can be pushed and turned but touches nothing
    // until the test adds a shape to it or to a child.
    GameObject* body(const std::string& name, Vec2 pos, float gravity = 0) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        go->addComponent<Rigidbody2D>()->setGravityScale(gravity);
        go->addComponent<CountingProbe>();
        return go;
    }
    GameObject* ball(const std::string& name, Vec2 pos, float radius = 0.25f, bool trigger = false, float gravity = 0) {
        GameObject* go = body(name, pos, gravity);
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return go;
    }
    // Makes a collider without a Rigidbody2D, which the engine treats as static. It therefore
    // reports pairs with dynamic bodies only. The position is set after parenting and is a world
    // position, whatever the parent's own place.
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size, bool trigger, Transform* parent = nullptr) {
        GameObject* go = e.createObject(name, parent);
        go->transform().setPosition(pos);
        auto* c = go->addComponent<BoxCollider2D>();
        c->setSize(size);
        c->setTrigger(trigger);
        go->addComponent<CountingProbe>();
        return go;
    }

    // Tests that need a clean world for each case build a local engine instead and leave this one
    // idle.
    Engine e;
};

Rigidbody2D* rb(GameObject* go) { return go->getComponent<Rigidbody2D>(); }

}  // namespace

// --- forces and gravity -----------------------------------------------------------------------

TEST_F(PhysicsTest, AForceChangesVelocityByForceOverMassTimesTheStepOnce) {
    // Checks v = F / m * 0.02 for several shapes. The box, with mass 2 and force (10, 4), must
    // reach (0.1, 0.04), and the circle, with mass 0.5 and force -3, must reach -0.12. The mass is
    // the one that was set, not one worked out from the area of the shape.
    struct Case {
        const char* shape;
        float mass;
        Vec2 force;
    };
    const Case cases[] = {{"none", 1, {10, 0}}, {"box", 2, {10, 4}}, {"circle", 0.5f, {-3, 0}}, {"polygon", 3, {0, 6}}};
    std::vector<GameObject*> objs;
    float x = 0;
    for (const Case& c : cases) {
        GameObject* go = body(c.shape, {x, 0});
        // Ten units between bodies are far more than their sizes, so no contact can disturb the
        // velocities.
        x += 10;
        if (std::string(c.shape) == "box") go->addComponent<BoxCollider2D>()->setSize({2, 1});
        if (std::string(c.shape) == "circle") go->addComponent<CircleCollider2D>()->setRadius(0.7f);
        // The point (1, 1) dents the outline, so this body gets its shape from a polygon that has
        // to be split into convex parts. The parts together must still weigh the 3 set below.
        if (std::string(c.shape) == "polygon")
            go->addComponent<PolygonCollider2D>()->setPoints({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});
        rb(go)->setMass(c.mass);
        objs.push_back(go);
    }
    steps(1);  // the fixtures exist from the first step on
    for (std::size_t i = 0; i < objs.size(); ++i) rb(objs[i])->addForce(cases[i].force);
    steps(1);
    for (std::size_t i = 0; i < objs.size(); ++i) {
        SCOPED_TRACE(cases[i].shape);
        Vec2 v = rb(objs[i])->velocity();
        EXPECT_NEAR(v.x, cases[i].force.x / cases[i].mass * 0.02f, 1e-5);
        EXPECT_NEAR(v.y, cases[i].force.y / cases[i].mass * 0.02f, 1e-5);
    }
    // A force that was not cleared would be added again in each of these steps, and the box would
    // end at 0.4 instead of 0.1.
    steps(3);  // cleared after its step: the velocity stays
    for (std::size_t i = 0; i < objs.size(); ++i)
        EXPECT_NEAR(rb(objs[i])->velocity().x, cases[i].force.x / cases[i].mass * 0.02f, 1e-5) << cases[i].shape;
}

// Steps come from accumulated time, not from frames. Four frames of 1/60 s add up to 0.0667 s,
// which holds three steps of 0.02 s: none in the first frame, then one in each of the others. The
// force has to survive the first frame and be used up by the second, giving 8 / 2 * 0.02 = 0.08.
TEST_F(PhysicsTest, AForceAddedInAFrameWithoutAStepWaitsForTheNextStep) {
    GameObject* go = body("bola", {0, 0});
    rb(go)->setMass(2);
    rb(go)->addForce({8, 0});
    const double dt = 1.0 / 60;
    e.frame(dt);  // 0.0167 s: no step yet
    EXPECT_EQ(e.physics().stepsTaken(), 0);
    EXPECT_EQ(rb(go)->velocity().x, 0.f);
    e.frame(dt);  // 0.0333 s: the first step, with the force
    EXPECT_EQ(e.physics().stepsTaken(), 1);
    EXPECT_NEAR(rb(go)->velocity().x, 8 / 2.f * 0.02f, 1e-6);
    e.frame(dt);
    e.frame(dt);
    EXPECT_EQ(e.physics().stepsTaken(), 3);
    EXPECT_NEAR(rb(go)->velocity().x, 8 / 2.f * 0.02f, 1e-6) << "acted in one step only";
}

// The torque is in radians and the reported spin in degrees. A 1 x 1 square of mass 1 has inertia
// (1 + 1) / 12 = 1/6, so a torque of 1 gives 6 rad/s², which is 0.12 rad/s after one step, or
// about 6.9 degrees per second.
TEST_F(PhysicsTest, ATorqueChangesSpinByTorqueOverInertiaTimesTheStep) {
    GameObject* go = body("roda", {0, 0});
    go->addComponent<BoxCollider2D>();  // 1 x 1, mass 1: inertia 1/6
    // Angular drag would already take a little of the spin away in the step that is measured.
    rb(go)->setAngularDrag(0);
    steps(1);
    rb(go)->addTorque(1);
    steps(1);
    EXPECT_NEAR(rb(go)->angularVelocity(), 6 * 0.02f * kRad2Deg, 1e-3);
    // Freezing must also drop the spin the body already has: the check below wants exactly 0, not
    // the old 6.9 degrees per second.
    rb(go)->setFreezeRotation(true);
    rb(go)->addTorque(5);
    steps(1);
    EXPECT_EQ(rb(go)->angularVelocity(), 0.f) << "a frozen body does not turn";
}

// Under constant gravity the velocity after 25 steps is exact: -9.81 * 0.5 = -4.905 for scale 1
// and +0.4905 for scale -0.1. The position follows Box2D's stepwise sum, about -1.28 for scale 1,
// so heights are only compared loosely, apart from the floating ball, which must not move at all.
TEST_F(PhysicsTest, GravityScaleSetsTheFallAndZeroFloats) {
    const float scales[] = {0, 1, -0.1f, 2};
    std::vector<GameObject*> objs;
    float x = 0;
    for (float s : scales) {
        objs.push_back(ball("b" + std::to_string(objs.size()), {x, 0}, 0.25f, false, s));
        x += 5;
    }
    steps(25);  // 0.5 s
    for (std::size_t i = 0; i < objs.size(); ++i) {
        SCOPED_TRACE(scales[i]);
        EXPECT_NEAR(rb(objs[i])->velocity().y, -9.81f * scales[i] * 0.5f, 1e-3);
    }
    EXPECT_EQ(objs[0]->transform().position().y, 0.f) << "gravity scale 0 floats in place";
    EXPECT_GT(objs[2]->transform().position().y, 0.f) << "a negative scale rises";
    EXPECT_LT(objs[1]->transform().position().y, -1.f);
}

// Box2D does not wake a body when its gravity scale changes, so the engine has to. Otherwise the
// sleeping ball would hang in the air. Ten steps of gravity give about -1.96, well past the -1
// that is checked.
TEST_F(PhysicsTest, ChangingTheGravityOfARestingBodyWakesIt) {
    GameObject* go = ball("bolha", {0, 0});
    steps(50);  // a second at rest: Box2D puts it to sleep
    EXPECT_FALSE(rb(go)->isAwake());
    rb(go)->setGravityScale(1);
    steps(10);
    EXPECT_LT(rb(go)->velocity().y, -1.f);
}

// --- overlaps ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapBeginsOnceGoesOnEveryStepAndEndsOnBothSides) {
    box("caixa", {0, 0}, {1, 1}, true);
    // The box reaches to x = 0.5 and the ball has radius 0.25, so at x = 3 there is a clear gap of
    // 2.25 and the first steps must log nothing.
    GameObject* b = ball("bola", {3, 0});
    steps(2);
    EXPECT_TRUE(g_log.empty());
    b->transform().setPosition({0, 0, 0});
    steps(1);
    // Comparing the whole log also shows that the step with the begin sends no ongoing hook.
    // Ongoing hooks start one step later, which is why the three steps below give exactly three.
    EXPECT_EQ(g_log, (std::vector<std::string>{"caixa:overlap begin:bola", "bola:overlap begin:caixa"}))
        << "the step's begin on both objects, the other side passed";
    g_log.clear();
    steps(3);
    EXPECT_EQ(count("caixa:overlap:bola"), 3);
    EXPECT_EQ(count("bola:overlap:caixa"), 3);
    EXPECT_EQ(countPrefix("caixa:contact"), 0) << "a trigger pair is an overlap, not a contact";
    b->transform().setPosition({3, 0, 0});
    steps(1);
    EXPECT_EQ(count("caixa:overlap end:bola"), 1);
    EXPECT_EQ(count("bola:overlap end:caixa"), 1);
    g_log.clear();
    steps(3);
    EXPECT_TRUE(g_log.empty());
}

// A pair that stops, one that starts and one that goes on are made to fall in the same step. Game
// code relies on this order, for example to release the key it left before pressing the new one.
TEST_F(PhysicsTest, AStepDispatchesEndsThenBeginsThenOngoingPairs) {
    box("grande", {0, 0}, {20, 20}, true);
    box("esquerda", {-2, 0}, {1, 1}, true);
    box("direita", {2, 0}, {1, 1}, true);
    GameObject* b = ball("bola", {-2, 0});
    steps(2);
    g_log.clear();
    // This takes the ball out of the left box, which spans -2.5 to -1.5, and into the right one,
    // while it stays inside the 20 x 20 box.
    b->transform().setPosition({2, 0, 0});
    steps(1);
    std::vector<std::string> seen;
    // The boxes log their side of each pair too, so the list is cut down to what the ball itself
    // heard.
    for (auto& s : g_log)
        if (s.rfind("bola:", 0) == 0) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"bola:overlap end:esquerda", "bola:overlap begin:direita",
                                              "bola:overlap:grande"}));
}

// The surviving side must hear exactly one end however its partner vanishes. Disabling,
// deactivating and changing the flag report it during the call itself. Destroying is carried out
// at the end of the frame, and so is its end. The vanishing side hears its own end only while its
// behaviours still run, so not once its object is inactive or destroyed.
TEST_F(PhysicsTest, AnEndIsReportedWhenOneSideGoesAway) {
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject* box)> act;
        bool boxHearsIt;  // the box's own behaviours still run
        bool atOnce;      // reported before the next step (a destroy waits for the end of the frame)
    };
    const Case cases[] = {
        {"collider disabled", [](Engine&, GameObject* g) { g->getComponent<BoxCollider2D>()->setEnabled(false); }, true,
         true},
        {"object deactivated", [](Engine&, GameObject* g) { g->setActive(false); }, false, true},
        {"parent deactivated", [](Engine&, GameObject* g) { g->transform().parent()->gameObject().setActive(false); },
         false, true},
        {"object destroyed", [](Engine& en, GameObject* g) { en.destroy(g); }, false, false},
        {"collider destroyed", [](Engine& en, GameObject* g) { en.destroy(g->getComponent<BoxCollider2D>()); }, true,
         false},
        {"trigger flag cleared", [](Engine&, GameObject* g) { g->getComponent<BoxCollider2D>()->setTrigger(false); },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine en;
        g_log.clear();
        GameObject* holder = en.createObject("suporte");
        // The box hangs under a holder so that the case that deactivates the parent can take it
        // out of the world without touching the box itself.
        GameObject* bx = en.createObject("caixa", &holder->transform());
        bx->addComponent<BoxCollider2D>()->setTrigger(true);
        bx->addComponent<CountingProbe>();
        GameObject* b = en.createObject("bola");
        b->addComponent<Rigidbody2D>()->setGravityScale(0);
        b->addComponent<CircleCollider2D>()->setRadius(0.25f);
        b->addComponent<CountingProbe>();
        en.frame(0.02);
        ASSERT_EQ(count("bola:overlap begin:caixa"), 1);
        g_log.clear();
        c.act(en, bx);
        // For a destroy, the missing end is checked first and a frame is run after that. The other
        // cases are checked without any frame, which proves that the call reported the end by
        // itself.
        if (!c.atOnce) {
            EXPECT_EQ(count("bola:overlap end:caixa"), 0) << "not before the end of the frame";
            en.frame(0.02);
        }
        EXPECT_EQ(count("bola:overlap end:caixa"), 1);
        EXPECT_EQ(count("caixa:overlap end:bola"), c.boxHearsIt ? 1 : 0);
        g_log.clear();
        en.frame(0.02);
        EXPECT_EQ(countPrefix("bola:overlap"), 0) << "nothing after the end";
        // Clearing the flag turns an overlap pair into a contact pair. The two kinds use different
        // hooks, so the engine closes the old pair and opens a new one, and the contact entry does
        // not match the overlap prefix checked above.
        if (std::string(c.what) == "trigger flag cleared") {
            EXPECT_EQ(count("bola:contact begin:caixa"), 1) << "the pair begins again as a contact";
        }
    }
}

// The end comes when the collider is disabled, and the two steps without it add nothing. Enabling
// it must then count as a new meeting although neither object has moved, hence two begins to one
// end.
TEST_F(PhysicsTest, ADisabledColliderBeginsAgainWhenEnabled) {
    GameObject* bx = box("caixa", {0, 0}, {1, 1}, true);
    ball("bola", {0, 0});
    steps(1);
    bx->getComponent<BoxCollider2D>()->setEnabled(false);
    steps(2);
    bx->getComponent<BoxCollider2D>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(count("bola:overlap begin:caixa"), 2);
    EXPECT_EQ(count("bola:overlap end:caixa"), 1);
}

// Box2D ends the contacts of a fixture when it is destroyed, so a shape that is rebuilt for a new
// size would look like an end and a new begin in each frame of an animation. The engine has to
// carry the pair over the rebuild. Thirty steps of scaling, resizing, shifting, reshaping and
// reparenting must give thirty ongoing hooks and no end.
TEST_F(PhysicsTest, ResizingAndReshapingKeepOverlapsWithoutEndAndBeginAgain) {
    GameObject* bx = box("caixa", {0, 0}, {1, 1}, true);
    GameObject* b = ball("bola", {0.2f, 0});
    GameObject* poly = e.createObject("forma");
    poly->addComponent<PolygonCollider2D>()->setTrigger(true);
    poly->addComponent<CountingProbe>();
    GameObject* holder = e.createObject("suporte");
    steps(1);
    ASSERT_EQ(count("bola:overlap begin:caixa"), 1);
    ASSERT_EQ(count("bola:overlap begin:forma"), 1);
    for (int i = 0; i < 30; ++i) {
        // The scale runs from 1 to 1.58 in steps of 0.02, so both shapes change before each step
        // of the loop while the ball's centre stays inside the box and the polygon.
        float s = 1.f + 0.02f * static_cast<float>(i);
        bx->transform().setLocalScale({s, s, 1});           // the trigger grows, as a bubble does
        b->transform().setLocalScale({1.f / s, 1.f / s, 1});  // the ball shrinks, as a thrown ball does
        if (i == 10) bx->getComponent<BoxCollider2D>()->setSize({1.5f, 0.8f});
        if (i == 15) b->getComponent<CircleCollider2D>()->setOffset({0.05f, 0});
        if (i == 20)  // a convex square becomes a concave outline of several parts
            poly->getComponent<PolygonCollider2D>()->setPoints(
                {{-1, -1}, {1, -1}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {-1, 1}});
        // The holder stands at the origin without turn or scale, so the ball does not move. What
        // this tests is that a new parent alone does not break a pair.
        if (i == 25) b->transform().setParent(&holder->transform());
        steps(1);
    }
    EXPECT_EQ(countPrefix("bola:overlap end"), 0);
    EXPECT_EQ(countPrefix("caixa:overlap end"), 0);
    EXPECT_EQ(count("bola:overlap begin:caixa"), 1);
    EXPECT_EQ(count("bola:overlap:caixa"), 30);
    EXPECT_EQ(count("bola:overlap:forma"), 30);

    // Squashed to nothing, it really ends; grown back, it begins again.
    bx->transform().setLocalScale({0, 0, 1});
    // A collider of zero size has no fixture and so can no longer touch anything. This is the one
    // change of shape that must report an end.
    steps(1);
    EXPECT_EQ(count("bola:overlap end:caixa"), 1);
    bx->transform().setLocalScale({1, 1, 1});
    steps(1);
    EXPECT_EQ(count("bola:overlap begin:caixa"), 2);
}

// The collider moves from its rigid body to a static one and back to a kinematic one, and its pair
// must survive both moves. The first step logs the begin, and the five that follow log one ongoing
// hook each. The ball stays dynamic throughout, so the pair may report in all of these states.
TEST_F(PhysicsTest, ABodyThatLosesOrGainsItsRigidBodyKeepsItsOverlaps) {
    GameObject* bx = box("caixa", {0, 0}, {1, 1}, true);
    bx->addComponent<Rigidbody2D>()->setGravityScale(0);  // added after the collider
    ball("bola", {0, 0});
    steps(2);
    rb(bx)->setEnabled(false);  // the box falls back to a static body of its own
    steps(2);
    rb(bx)->setEnabled(true);
    rb(bx)->setKinematic(true);
    steps(2);
    EXPECT_EQ(count("bola:overlap begin:caixa"), 1);
    EXPECT_EQ(countPrefix("bola:overlap end"), 0);
    EXPECT_EQ(count("bola:overlap:caixa"), 5);
}

// At least one side must be dynamic, as in Box2D. For scenes this means that a kinematic marker is
// not noticed by a static trigger, and that one of the two needs a dynamic body, if need be with
// gravity scale 0.
TEST_F(PhysicsTest, OnlyPairsWithADynamicBodyReport) {
    struct Case {
        const char* what;
        bool firstHasBody, firstKinematic, secondHasBody, secondKinematic;
        bool reports;
    };
    const Case cases[] = {
        {"dynamic with static", true, false, false, false, true},
        {"dynamic with kinematic", true, false, true, true, true},
        {"dynamic with dynamic", true, false, true, false, true},
        {"kinematic with static", true, true, false, false, false},
        {"kinematic with kinematic", true, true, true, true, false},
        {"static with static", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine en;
        g_log.clear();
        // Both objects stay at the origin and overlap completely, so the kinds of their bodies
        // alone decide whether anything is reported.
        auto make = [&](const char* name, bool hasBody, bool kinematic) {
            GameObject* go = en.createObject(name);
            if (hasBody) {
                auto* r = go->addComponent<Rigidbody2D>();
                r->setGravityScale(0);
                r->setKinematic(kinematic);
            }
            go->addComponent<BoxCollider2D>()->setTrigger(true);
            go->addComponent<CountingProbe>();
        };
        make("um", c.firstHasBody, c.firstKinematic);
        make("dois", c.secondHasBody, c.secondKinematic);
        en.frame(0.02);
        EXPECT_EQ(count("um:overlap begin:dois"), c.reports ? 1 : 0);
    }
}

// The destroy is carried out inside the frame, and there the ball's end hook adds forty objects
// while the box is being taken out. After the frame the box must be gone and the new objects must
// be there, so neither change may upset the other.
TEST_F(PhysicsTest, AnEndHookMayCreateObjectsWhileTheOtherSideIsDestroyed) {
    // The other side's end hook runs while the destroyed object leaves; it may create objects.
    GameObject* bx = box("caixa", {0, 0}, {1, 1}, true);
    GameObject* b = ball("bola", {0, 0});
    b->addComponent<SpawnOnEnd>();
    steps(1);
    e.destroy(bx);
    steps(1);
    EXPECT_EQ(count("bola:overlap end:caixa"), 1);
    EXPECT_NE(e.find("puff"), nullptr);
    EXPECT_EQ(e.find("caixa"), nullptr);
}

// --- contacts ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, TwoSolidBodiesContactWithPointNormalAndImpactSpeed) {
    box("chao", {0, 0}, {10, 1}, false);
    GameObject* b = ball("bola", {0, 2}, 0.5f, false, 1);
    // The loop stops at the step that reports the begin. The ball falls 1 unit before its edge
    // meets the floor's top at y = 0.5, which takes about 0.45 s or 23 steps, so 60 is a generous
    // limit that keeps a failure from looping forever.
    for (int i = 0; i < 60 && count("bola:contact begin:chao") == 0; ++i) steps(1);
    ASSERT_EQ(count("bola:contact begin:chao"), 1);
    EXPECT_EQ(count("chao:contact begin:bola"), 1);
    EXPECT_EQ(countPrefix("bola:overlap"), 0);
    const Collision2D& c = b->getComponent<CountingProbe>()->lastBegin;
    EXPECT_EQ(c.gameObject, e.find("chao"));
    EXPECT_EQ(c.rigidbody, nullptr) << "the ground is static";
    EXPECT_NEAR(c.normal.x, 0, 1e-4);
    EXPECT_NEAR(c.normal.y, 1, 1e-4) << "from the ground toward the ball";
    // A fall of 1 unit ends at about 4.4 units per second. The value has to be taken before the
    // solver works on the contact, since afterwards the ball no longer moves into the floor.
    EXPECT_LT(c.relativeVelocity.y, -2.f) << "the ball came down";
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    const Collision2D& g = e.find("chao")->getComponent<CountingProbe>()->lastBegin;
    EXPECT_NEAR(g.normal.y, -1, 1e-4);
    EXPECT_GT(g.relativeVelocity.y, 2.f);
    EXPECT_EQ(g.rigidbody, rb(b));

    g_log.clear();
    // The begin was the step before, so each of these steps must log one ongoing contact. That
    // includes those after Box2D has put the ball to sleep, so the hook cannot depend on the
    // solver still working on the pair.
    steps(100);  // resting, asleep: the pair still reports every step
    EXPECT_FALSE(rb(b)->isAwake());
    EXPECT_EQ(count("bola:contact:chao"), 100);
    EXPECT_EQ(countPrefix("bola:contact end"), 0);
    b->transform().setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(count("bola:contact end:chao"), 1);
    EXPECT_EQ(count("chao:contact end:bola"), 1);
}

// With bounciness 1 on both sides the ball keeps nearly all its speed. It starts with its centre
// at 3, touches the floor at 1, and should climb back above 2.5. The 150 steps cover 3 s, and the
// fall and the climb take about 0.64 s each.
TEST_F(PhysicsTest, BouncinessAndFrictionReachBox2D) {
    box("chao", {0, 0}, {20, 1}, false)->getComponent<BoxCollider2D>()->setBounciness(1);
    GameObject* b = ball("bola", {0, 3}, 0.5f, false, 1);
    b->getComponent<CircleCollider2D>()->setBounciness(1);
    float top = -1;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        if (count("bola:contact begin:chao") > 0) bounced = true;
        // Heights count only from the first contact on. Otherwise the start at y = 3 would satisfy
        // the check without any bounce.
        if (bounced) top = std::max(top, b->transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(top, 2.5f) << "a bouncy ball comes back up near where it fell from";
}

// --- transforms move colliders ----------------------------------------------------------------

TEST_F(PhysicsTest, MovingAStaticColliderByCodeReachesASleepingBody) {
    GameObject* b = ball("bola", {0, 0});
    GameObject* holder = e.createObject("mao");
    GameObject* bx = box("caixa", {5, 0}, {1, 1}, true, &holder->transform());
    steps(50);
    ASSERT_FALSE(rb(b)->isAwake());
    // The box stands at local x = 5 under the holder, so moving the holder to -5 puts it at world
    // x = 0, right on the ball.
    holder->transform().setPosition({-5, 0, 0});  // the parent moves; the child's collider goes along
    steps(1);
    EXPECT_EQ(count("bola:overlap begin:caixa"), 1);
    steps(50);
    bx->transform().setLocalPosition({10, 0, 0});  // now at world x = 5
    steps(1);
    EXPECT_EQ(count("bola:overlap end:caixa"), 1);
}

// Setting the transform moves the body but is not a push, so the old velocity goes on from the new
// place. After one step at speed 1 the ball is at 10 + 0.02. The turn behaves in the same way: 30
// degrees plus 90 * 0.02 gives 31.8.
TEST_F(PhysicsTest, ADynamicBodyMovedByCodeIsTeleportedAndKeepsItsVelocity) {
    GameObject* b = ball("bola", {0, 0});
    rb(b)->setVelocity({1, 0});
    steps(1);
    b->transform().setPosition({10, 4, 3});
    steps(1);
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 10.02f, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_EQ(p.z, 3.f) << "the body keeps the object's z";
    EXPECT_NEAR(rb(b)->velocity().x, 1, 1e-5);
    b->transform().setEulerAngles({0, 0, 30});
    rb(b)->setAngularVelocity(90);
    steps(1);
    EXPECT_NEAR(b->transform().eulerAngles().z, 30 + 90 * 0.02f, 0.05f);
}

// A collider on a child without a Rigidbody2D belongs to the nearest body above it. The wheel's
// front edge starts at 2.3 and the target's near side is at 5.5. At 10 units per second that is
// 3.2 / 0.2 = 16 steps, within the limit of 25.
TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBody) {
    GameObject* b = body("carro", {0, 0});
    GameObject* wheel = e.createObject("roda", &b->transform());
    wheel->transform().setLocalPosition({2, 0, 0});
    wheel->addComponent<CircleCollider2D>()->setRadius(0.3f);
    box("alvo", {6, 0}, {1, 1}, true);
    rb(b)->setVelocity({10, 0});
    for (int i = 0; i < 25 && count("alvo:overlap begin:roda") == 0; ++i) steps(1);
    EXPECT_EQ(count("alvo:overlap begin:roda"), 1) << "the hook names the collider's object, not its body's";
    EXPECT_EQ(wheel->getComponent<CircleCollider2D>()->attachedRigidbody(), rb(b));
}

// The body travels to the point within the step instead of being put there, so solid things in its
// way can stop it. A kinematic body must arrive exactly and must get its former velocity back, or
// it would keep flying at the speed the move needed.
TEST_F(PhysicsTest, MovePositionReachesThePointInOneStepAndCollidesOnTheWay) {
    GameObject* k = body("marcador", {0, 0});
    rb(k)->setKinematic(true);
    k->addComponent<CircleCollider2D>();
    steps(1);
    rb(k)->movePosition({1.5f, -0.5f});
    steps(1);
    EXPECT_NEAR(k->transform().position().x, 1.5f, 1e-4);
    EXPECT_NEAR(k->transform().position().y, -0.5f, 1e-4);
    EXPECT_EQ(rb(k)->velocity().x, 0.f) << "the velocity it had is back";
    rb(k)->movePosition({20, 0});  // beyond Box2D's per-step cap: still there
    steps(1);
    EXPECT_NEAR(k->transform().position().x, 20, 1e-4);

    // A dynamic body pushed into a wall stops at the wall.
    box("parede", {3, 10}, {1, 4}, false);
    // The wall's near side is at x = 2.5 and the ball has radius 0.5, so its centre can get no
    // further than about 2. Without the wall, twenty pushes of 0.5 would carry it to 10.
    GameObject* d = ball("peca", {0, 10}, 0.5f);
    steps(1);
    for (int i = 0; i < 20; ++i) {
        // The target is set anew from where the ball stands, so a blocked ball asks for half a
        // unit again instead of for a point ever deeper in the wall.
        rb(d)->movePosition({d->transform().position().x + 0.5f, 10});
        steps(1);
    }
    EXPECT_LT(d->transform().position().x, 2.0f);
    EXPECT_GT(d->transform().position().x, 1.5f);
}

TEST_F(PhysicsTest, ACloneStartsAtRestWithTheSettingsOfItsSource) {
    GameObject* b = ball("bola", {0, 0}, 0.25f, false, -0.5f);
    rb(b)->setMass(3);
    rb(b)->setVelocity({4, 0});
    steps(2);
    GameObject* c = e.clone(*b, {0, 5, 0}, Quat::identity());
    EXPECT_EQ(rb(c)->velocity().x, 0.f);
    EXPECT_EQ(rb(c)->gravityScale(), -0.5f);
    EXPECT_EQ(rb(c)->mass(), 3.f);
    box("alvo", {0, 5}, {1, 1}, true);
    steps(1);
    EXPECT_EQ(count("alvo:overlap begin:bola(Clone)"), 1);
    EXPECT_NEAR(rb(c)->velocity().y, 9.81f * 0.5f * 0.02f, 1e-4);
}

// --- polygons ---------------------------------------------------------------------------------

TEST(PolygonSplit, PartsAreConvexSmallAndCoverTheOutline) {
    std::vector<Vec2> circle16;
    for (int i = 0; i < 16; ++i)
        circle16.push_back({std::cos(static_cast<float>(i) * kPi / 8), std::sin(static_cast<float>(i) * kPi / 8)});
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Outer and inner radius alternate, so the five points at radius 0.4 are inward corners,
        // and each of them must lie on a cut.
        float r = i % 2 ? 0.4f : 1.f, a = static_cast<float>(i) * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        std::size_t maxParts;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"U", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"16-gon", circle16, 3},
        {"star", star, 6},
        {"repeated and collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Vec2>> parts;
        ASSERT_TRUE(poly::decompose(c.outline, parts, 8));
        EXPECT_LE(parts.size(), c.maxParts);
        float sum = 0;
        for (auto& p : parts) {
            ASSERT_GE(p.size(), 3u);
            ASSERT_LE(p.size(), 8u);
            const int n = static_cast<int>(p.size());
            for (int i = 0; i < n; ++i) {
                // Takes three neighbouring corners, wrapping round at the end. Their cross product
                // is positive for a left turn, and the small negative limit allows for rounding
                // and for corners on one line.
                Vec2 a = p[i], b = p[(i + 1) % n], d = p[(i + 2) % n];
                EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), -1e-5f) << "convex, anticlockwise";
            }
            sum += poly::signedArea(p.data(), n);
        }
        // A gap or an overlap between parts would change the sum: the L must add up to 3 and the U
        // to 5. The outline's own area is negative when it is listed clockwise, hence fabs, while
        // the parts are summed with their signs and so must all come out anticlockwise.
        EXPECT_NEAR(sum, std::fabs(poly::signedArea(c.outline.data(), static_cast<int>(c.outline.size()))), 1e-4);
    }
    std::vector<std::vector<Vec2>> parts;
    EXPECT_FALSE(poly::decompose({{0, 0}, {1, 1}, {2, 2}}, parts)) << "a line encloses nothing";
    EXPECT_FALSE(poly::decompose({{0, 0}, {1, 0}}, parts));
}

// The parts of a polygon are separate fixtures in Box2D, but hooks speak about the collider as a
// whole. A ball that touches several parts gets one begin and one ongoing hook per step, and
// moving from one part to another is no end.
TEST_F(PhysicsTest, AConcaveOrLongPolygonCountsAsOneCollider) {
    GameObject* u = e.createObject("u");
    u->addComponent<PolygonCollider2D>()->setPoints({{-1.5f, -1}, {1.5f, -1}, {1.5f, 1}, {0.5f, 1}, {0.5f, 0},
                                                     {-0.5f, 0}, {-0.5f, 1}, {-1.5f, 1}});
    u->getComponent<PolygonCollider2D>()->setTrigger(true);
    u->addComponent<CountingProbe>();
    GameObject* round = e.createObject("redondo");
    round->transform().setPosition({10, 0, 0});
    std::vector<Vec2> pts;
    // Twenty points are more than one Box2D polygon can hold, so this convex shape has to be split
    // too.
    for (int i = 0; i < 20; ++i)
        pts.push_back({std::cos(static_cast<float>(i) * kPi / 10), std::sin(static_cast<float>(i) * kPi / 10)});
    round->addComponent<PolygonCollider2D>()->setPoints(pts);
    round->getComponent<PolygonCollider2D>()->setTrigger(true);
    round->addComponent<CountingProbe>();
    // A wide ball across the U's bottom touches several of its parts at once.
    ball("bola", {0, -0.5f}, 0.9f);
    GameObject* b2 = ball("bola2", {10, 0}, 0.3f);
    steps(3);
    EXPECT_EQ(count("bola:overlap begin:u"), 1);
    EXPECT_EQ(count("bola:overlap:u"), 2);
    EXPECT_EQ(count("bola2:overlap begin:redondo"), 1);
    // The ball goes from the middle of the round shape to near its edge, so the parts it touches
    // may change within this one step while the collider stays the same. Its centre is still
    // inside, since the sides lie about 0.988 from the middle.
    b2->transform().setPosition({10.0f, 0.95f, 0});  // near the rim, inside
    steps(1);
    EXPECT_EQ(countPrefix("bola2:overlap end"), 0);
    EXPECT_TRUE(u->getComponent<PolygonCollider2D>()->overlapPoint({-1, 0.5f}));
    EXPECT_FALSE(u->getComponent<PolygonCollider2D>()->overlapPoint({0, 0.5f})) << "the notch is empty";
}

// --- joints -----------------------------------------------------------------------------------

TEST_F(PhysicsTest, AHingeMotorTurnsAtItsSpeedAndStopsAtItsLimit) {
    GameObject* f = body("flipper", {0, 0});
    f->addComponent<BoxCollider2D>()->setSize({2, 0.3f});
    auto* h = f->addComponent<HingeJoint2D>();
    h->setUseMotor(true);
    h->setMotor({90, 1000});
    steps(50);
    EXPECT_NEAR(rb(f)->angularVelocity(), 90, 1);
    EXPECT_NEAR(h->jointAngle(), 90, 3);
    EXPECT_NEAR(f->transform().eulerAngles().z, 90, 3);
    EXPECT_NEAR(f->transform().position().x, 0, 1e-3) << "pinned at its anchor";

    h->setUseLimits(true);
    h->setLimits({-30, 120});
    steps(50);
    EXPECT_NEAR(h->jointAngle(), 120, 2);
    // Written every step, as the pinball flippers do: back down to the lower limit.
    for (int i = 0; i < 60; ++i) {
        // The motor settings come back as a copy, so the change takes effect only through
        // setMotor. Writing them before each step must not disturb the joint's zero angle, from
        // which the limits are measured. From 120 to -30 at 200 degrees per second takes 0.75 s,
        // about 38 of the 60 steps.
        JointMotor2D m = h->motor();
        m.motorSpeed = -200;
        h->setMotor(m);
        steps(1);
    }
    EXPECT_NEAR(h->jointAngle(), -30, 2);
}

TEST_F(PhysicsTest, AHingeWithAnAnchorHoldsAPendulumAtItsLength) {
    GameObject* p = body("pendulo", {2, 0}, 1);
    p->addComponent<CircleCollider2D>()->setRadius(0.2f);
    auto* h = p->addComponent<HingeJoint2D>();
    // Anchors are in the body's own space. The body starts at (2, 0), so (-2, 0) falls on the
    // world origin and the pendulum is 2 long, starting level. It passes its lowest point, y = -2,
    // after roughly 0.85 s, well within the 100 steps.
    h->setAnchor({-2, 0});  // the world origin
    GameObject* base = body("base", {0, 5});
    rb(base)->setKinematic(true);
    GameObject* hung = body("pendurado", {0, 3}, 1);
    hung->addComponent<HingeJoint2D>()->setConnectedBody(rb(base));
    // From (0, 3) the anchor lies at (0, 5), which is exactly where the base stands, so the two
    // are joined there and the distance to keep is 2.
    hung->getComponent<HingeJoint2D>()->setAnchor({0, 2});
    float lowest = 1;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        Vec3 q = p->transform().position();
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y), 2, 0.02f);
        lowest = std::min(lowest, q.y);
    }
    EXPECT_LT(lowest, -1.9f) << "it swings down";
    // The hung body is now about 3.6 from the base, yet the loop wants 2 after the very first
    // step. The joint therefore has to follow a base that is moved by its transform and close the
    // gap within that step.
    base->transform().setPosition({3, 5, 0});
    for (int i = 0; i < 30; ++i) {
        steps(1);
        EXPECT_NEAR(Vec3::distance(hung->transform().position(), {3, 5, 0}), 2, 0.05f) << "hangs from the moved body";
    }
}

// --- picking ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, PickingChoosesWhatIsDrawnOnTop) {
    struct Obj {
        int order = 0;
        bool hasSprite = true;
        float z = 0;
        bool ui = false;
        bool trigger = false;
        bool colliderOff = false;
        bool inactive = false;
    };
    // The cases fill Obj by position, so the order of its fields matters: {0, true, 0, false,
    // true} is a trigger. A field inserted in the middle would silently change what they mean.
    struct Case {
        const char* what;
        Obj a, b;  // b is created after a
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order", {5}, {0}, "a"},
        {"no sprite counts as order 0", {0, false}, {-1}, "a"},
        {"same order: smaller z is nearer the camera", {0, true, -1}, {0, true, 1}, "a"},
        {"same order and z: created last", {}, {}, "b"},
        {"a UI image is over every world sprite", {0, false, 0, true}, {100}, "a"},
        {"triggers are picked too", {}, {0, true, 0, false, true}, "b"},
        {"a disabled collider is not", {}, {0, true, 0, false, false, true}, "a"},
        {"an inactive object is not", {}, {0, true, 0, false, false, false, true}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine en;
        auto make = [&](const char* name, const Obj& o) {
            GameObject* go = en.createObject(name);
            // Both boxes are shifted by 0.2 and still cover the point (0, 0.1), so which of the
            // two is hit depends on the ranking alone.
            go->transform().setPosition({0.2f, 0, o.z});
            auto* col = go->addComponent<BoxCollider2D>();
            col->setTrigger(o.trigger);
            col->setEnabled(!o.colliderOff);
            if (o.hasSprite) go->addComponent<SpriteRenderer>()->sortingOrder = o.order;
            if (o.ui) go->addComponent<UIImage>();
            go->setActive(!o.inactive);
        };
        make("a", c.a);
        make("b", c.b);
        GameObject* hit = en.physics().pick({0, 0.1f});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.expected);
        EXPECT_EQ(en.physics().pick({3, 3}), nullptr) << "empty space";
    }
}

// No step runs in this test, so pick must work from the current transforms and not from where the
// bodies were last placed.
TEST_F(PhysicsTest, PickingFollowsTheTransformBeforeAnyStep) {
    GameObject* go = box("botao", {0, 0}, {1, 1}, false);
    go->transform().setPosition({4, 4, 0});
    go->transform().setEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the 1 x 1 box reaches 0.707 straight up but only 0.5 along the
    // diagonal. The point 0.65 above the centre is therefore inside, and (4.45, 4.45), about 0.64
    // away on the diagonal, is outside, although an unturned box would hold it.
    EXPECT_EQ(e.physics().pick({4, 4.65f}), go) << "the rotated corner reaches up";
    EXPECT_EQ(e.physics().pick({4.45f, 4.45f}), nullptr);
    go->transform().setLocalScale({3, 1, 1});
    // The scale stretches the box along its own turned x axis, to 1.5 on either side of the
    // centre. The point (5, 5) is 1.41 away in just that direction.
    EXPECT_EQ(e.physics().pick({5, 5}), go);
    auto* circle = e.createObject("roda")->addComponent<CircleCollider2D>();
    circle->transform().setPosition({-4, 0, 0});
    circle->transform().setLocalScale({2, 1, 1});
    // The point is 0.9 from the centre, so the hit depends on the radius being doubled by the x
    // scale. With the y scale of 1 the circle would not reach it.
    EXPECT_EQ(e.physics().pick({-3.1f, 0}), &circle->gameObject()) << "scaled by its larger axis, as Box2D";
}

// --- scene files and dumps --------------------------------------------------------------------

class PhysicsSceneTest : public testing_support::EngineTest {};

// Loads one object with each physics component and reads the fields back through the getters. The
// last part runs the scene, because a joint can hold all the right values and still not be
// connected to anything.
TEST_F(PhysicsSceneTest, ScenesSetBodyColliderAndJointFieldsByName) {
    auto errors = loadJson(R"({"objects": [
        {"name": "base", "position": [0, 5], "components": [
            {"type": "Rigidbody2D", "isKinematic": true, "freezeRotation": true}]},
        {"name": "bolha", "position": [1, 2], "components": [
            {"type": "Rigidbody2D", "gravityScale": -0.1, "mass": 2.5, "drag": 0.5, "angularDrag": 1,
             "bullet": true},
            {"type": "CircleCollider2D", "radius": 0.75, "offset": [0.1, 0], "isTrigger": true, "bounciness": 0.5},
            {"type": "BoxCollider2D", "size": [2, 1], "enabled": false, "friction": 0.1},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
            {"type": "HingeJoint2D", "connectedBody": "base", "anchor": [0, 0.5], "useMotor": true,
             "motorSpeed": -45, "maxMotorTorque": 300, "useLimits": true, "lowerAngle": -10, "upperAngle": 80}]}
    ]})");
    // A failed ASSERT builds its message only then, so front() is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* go = find("bolha");
    ASSERT_NE(go, nullptr);
    auto* r = go->getComponent<Rigidbody2D>();
    EXPECT_EQ(r->gravityScale(), -0.1f);
    EXPECT_EQ(r->mass(), 2.5f);
    EXPECT_EQ(r->drag(), 0.5f);
    EXPECT_EQ(r->angularDrag(), 1.f);
    EXPECT_FALSE(r->freezeRotation());
    EXPECT_TRUE(r->bullet());
    EXPECT_TRUE(find("base")->getComponent<Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(find("base")->getComponent<Rigidbody2D>()->freezeRotation());
    auto* c = go->getComponent<CircleCollider2D>();
    EXPECT_EQ(c->radius(), 0.75f);
    EXPECT_EQ(c->offset(), (Vec2{0.1f, 0}));
    EXPECT_TRUE(c->isTrigger());
    EXPECT_EQ(c->bounciness(), 0.5f);
    EXPECT_FALSE(go->getComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(go->getComponent<BoxCollider2D>()->size(), (Vec2{2, 1}));
    EXPECT_EQ(go->getComponent<PolygonCollider2D>()->points().size(), 3u);
    auto* h = go->getComponent<HingeJoint2D>();
    // The scene file gives the connected body by object name, and loading must turn that into the
    // Rigidbody2D on that object.
    EXPECT_EQ(h->connectedBody().get(), find("base")->getComponent<Rigidbody2D>());
    EXPECT_EQ(h->motorSpeed(), -45.f);
    EXPECT_EQ(h->maxMotorTorque(), 300.f);
    EXPECT_TRUE(h->useMotor());
    EXPECT_EQ(h->limits().max, 80.f);
    frames(5);
    EXPECT_LT(h->jointSpeed(), -1.f) << "the motor runs, clockwise for a negative speed";
}

// A bad field must not pass in silence, and one fault must not hide the next: three faulty objects
// give three errors, in file order. The first two carry the path to the field, and the third
// repeats the name that could not be found. Field names are case-sensitive, so "gravityscale" is
// unknown.
TEST_F(PhysicsSceneTest, BadPhysicsFieldsAreLoadErrorsWithTheirPlace) {
    auto errors = loadJson(R"({"objects": [
        {"name": "a", "components": [{"type": "Rigidbody2D", "gravityscale": 0}]},
        {"name": "b", "components": [{"type": "BoxCollider2D", "size": 3}]},
        {"name": "c", "components": [{"type": "HingeJoint2D", "connectedBody": "nowhere"}]}
    ]})");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("/objects/0/components/0/gravityscale"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("gravityScale"), std::string::npos) << "the message lists the real fields";
    EXPECT_NE(errors[1].find("/objects/1/components/0/size"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("nowhere"), std::string::npos) << errors[2];
}

TEST_F(PhysicsTest, DumpsShowBodiesAndColliders) {
    GameObject* b = ball("bola", {0, 0}, 0.3f, true, 0.5f);
    rb(b)->setKinematic(true);
    rb(b)->setVelocity({1, 2});
    b->addComponent<BoxCollider2D>()->setEnabled(false);
    // The colliders are appended to a list and so need to start as an array. The entry may start
    // empty, because it becomes an object when its first key is set.
    nlohmann::ordered_json entry, colliders = nlohmann::ordered_json::array();
    // The function is called for each component of the object, the probe included. A body fills in
    // the entry and a collider adds one element, so the result must have exactly two colliders, in
    // component order.
    for (auto& c : b->components()) dumpPhysics(*c, entry, colliders);
    EXPECT_EQ(entry["body"]["velocity"], nlohmann::ordered_json::array({1.0f, 2.0f}));
    EXPECT_EQ(entry["body"]["gravity_scale"], 0.5f);
    EXPECT_EQ(entry["body"]["kinematic"], true);
    // ordered_json keeps keys in the order they were added, which makes a comparison with fixed
    // text possible.
    EXPECT_EQ(colliders.dump(), R"([{"enabled":true,"trigger":true},{"enabled":false,"trigger":false}])");
}

namespace {
// Reads the frame time where a game's trigger code would.
class StepTimeProbe : public Behaviour {
public:
    // Starts below zero, a value no frame time has, so the test can tell "the hook did not run"
    // from any time it saw.
    float seen = -1;
    void onOverlapBegin(Collider2D&) override { seen = engine().deltaTime(); }
};
ENG_BEHAVIOUR(StepTimeProbe)
}  // namespace

// Code in a hook that multiplies by deltaTime must use the length of the step, not of the frame
// around it. With frames of 1/60 s the first step comes in the second frame. There the hook must
// see 0.02, and after the frame the engine must report 1/60 again.
TEST_F(PhysicsTest, PhysicsHooksSeeTheFixedStepAsTheirFrameTime) {
    GameObject* c = box("caixa", {0, 0}, {1, 1}, true);
    auto* probe = c->addComponent<StepTimeProbe>();
    ball("bola", {0, 0});
    e.frame(1.0 / 60);
    e.frame(1.0 / 60);
    ASSERT_GE(probe->seen, 0) << "the overlap began";
    EXPECT_FLOAT_EQ(probe->seen, 0.02f);
    EXPECT_NEAR(e.deltaTime(), 1.0 / 60, 1e-6) << "outside the step, the frame time";
}

// --- the world changed under its own hooks, kinds and bodies -------------------------------------
// Kind and body changes that must keep their pairs, kinematic markers moved every frame, pools of
// objects, degenerate transforms and picking.

namespace {

// Names alone do not tell two colliders of one object apart, nor two objects with the same name.
// In a check of begins against ends their entries would run together and look like a second begin.
std::vector<std::string> g_ids;  // g_log's entries with the other collider's serial: "object:hook:other#serial"

// Logs "object:hook:other" and runs an optional action from inside the hook.
class ActingProbe : public Behaviour {
public:
    // Runs in the middle of the engine's dispatch, so what it does to the scene happens while the
    // step still has hooks to deliver. Left empty, the probe only logs.
    std::function<void(ActingProbe&, const std::string& hook, Collider2D& other)> act;
    Collision2D lastEnd;
    void onOverlapBegin(Collider2D& o) override { note("overlap begin", o); }
    void onOverlap(Collider2D& o) override { note("overlap", o); }
    void onOverlapEnd(Collider2D& o) override { note("overlap end", o); }
    void onContactBegin(const Collision2D& c) override { note("contact begin", *c.collider); }
    void onContact(const Collision2D& c) override { note("contact", *c.collider); }
    void onContactEnd(const Collision2D& c) override {
        // Stored before note() so that an action run from there already finds the details of this
        // end.
        lastEnd = c;
        note("contact end", *c.collider);
    }

private:
    void note(const std::string& what, Collider2D& o) {
        g_log.push_back(name() + ":" + what + ":" + o.name());
        g_ids.push_back(name() + ":" + what + ":" + o.name() + "#" + std::to_string(o.serial()));
        // Comes after both log entries, because an action can set off further hooks at once, as
        // deactivating the object does, and their entries must stand after the one that caused
        // them.
        if (act) act(*this, what, o);
    }
};
ENG_BEHAVIOUR(ActingProbe)

// Keeps the last every-step contact it heard.
class ContactProbe : public Behaviour {
public:
    Collision2D last;
    // Counts the ongoing contacts heard, so a test can tell whether `last` was renewed in the
    // latest step or is left over from an earlier one.
    int steps = 0;
    void onContact(const Collision2D& c) override {
        last = c;
        ++steps;
    }
};
ENG_BEHAVIOUR(ContactProbe)

// A multi-touch keyboard: one kinematic marker per finger id, put where the finger is every
// frame, switched off when the finger lifts.
class MarkerKeyboard : public Behaviour {
public:
    // Indexed by finger id, so the list's length sets how many fingers have a marker. Touches with
    // a higher id are ignored. The engine owns the objects.
    std::vector<GameObject*> markers;
    void update() override {
        Input& in = engine().input();
        for (int i = 0; i < in.touchCount(); ++i) {
            Touch t = in.touch(i);
            if (t.fingerId >= static_cast<int>(markers.size())) continue;
            GameObject* m = markers[static_cast<std::size_t>(t.fingerId)];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                // A lifted finger takes its marker out of the world at once, and this is what
                // reports the end to the key beneath it. The marker is not moved first, so the
                // lift itself cannot touch another key.
                m->setActive(false);
                continue;
            }
            // The marker comes back where it was last switched off and is moved within the same
            // update. No step can fall between the two, so the old key hears nothing.
            m->setActive(true);
            Vec2 w = Input::screenToWorld(t.position);
            m->transform().setPosition({w.x, w.y, 0});
        }
    }
};
ENG_BEHAVIOUR(MarkerKeyboard)

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_ids.clear();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.frame(0.02);
    }
    GameObject* ball(const std::string& name, Vec2 pos, bool trigger = false, bool kinematic = false) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        auto* r = go->addComponent<Rigidbody2D>();
        r->setGravityScale(0);
        r->setKinematic(kinematic);
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(0.25f);
        c->setTrigger(trigger);
        go->addComponent<ActingProbe>();
        return go;
    }
    // Pass withBody when the partner will be kinematic. A kinematic marker and a box without a
    // body would make a pair that does not report.
    GameObject* box(const std::string& name, Vec2 pos, bool trigger, bool withBody = false) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        if (withBody) go->addComponent<Rigidbody2D>()->setGravityScale(0);
        go->addComponent<BoxCollider2D>()->setTrigger(trigger);
        go->addComponent<ActingProbe>();
        return go;
    }
    ActingProbe* rec(GameObject* go) { return go->getComponent<ActingProbe>(); }
    // Gives access to the physics internals, so a test can count what is left in the tables and
    // not only what the hooks said.
    PhysicsImpl& impl() { return e.physics().impl(); }
    Engine e;
};

// Checks one observer's overlap hooks: per other collider, begin, then every-step hooks, then
// end, never one without the other; returns the first fault, or "" when all is well.
std::string ledgerFault(const std::vector<std::string>& log, const std::string& observer, bool allClosed) {
    // Holds, for each other collider, whether a pair is open now. The observer must have a name of
    // its own and a single collider: with two, a partner touching both would rightly begin twice
    // and be taken for a fault.
    std::map<std::string, bool> open;
    const std::string pre = observer + ":";
    for (const std::string& s : log) {
        if (s.rfind(pre, 0) != 0) continue;
        // Splits at the first colon after the observer's name, so "tecla0:overlap
        // begin:marcador0#7" gives the hook "overlap begin" and the partner "marcador0#7". This
        // works as long as object names hold no colon.
        const std::size_t k = s.find(':', pre.size());
        const std::string hook = s.substr(pre.size(), k - pre.size());
        const std::string other = s.substr(k + 1);
        // A partner not seen before is entered as closed, so an end or an ongoing hook that comes
        // first is caught as a fault.
        bool& o = open[other];
        if (hook == "overlap begin" || hook == "contact begin") {
            if (o) return "a second begin without an end: " + s;
            o = true;
        } else if (hook == "overlap end" || hook == "contact end") {
            if (!o) return "an end without a begin: " + s;
            o = false;
        } else if (!o) {
            return "an every-step hook outside begin and end: " + s;
        }
    }
    // Only asked for once the partners are out of the world. Before that, a pair that is still
    // open is no mistake.
    if (allClosed)
        for (auto& [other, o] : open)
            if (o) return "no end for " + other;
    return "";
}

}  // namespace

// Box2D drops a body's contacts when its type changes, so the engine must keep the pair open by
// itself. The key stays dynamic, which means the pair may report before and after the switch in
// either direction, with one ongoing hook in each of the three steps.
TEST_F(PhysicsWorldTest, TurningKinematicKeepsAPairWithADynamicBody) {
    for (bool toKinematic : {true, false}) {
        SCOPED_TRACE(toKinematic ? "dynamic to kinematic" : "kinematic to dynamic");
        Engine en;
        g_log.clear();
        GameObject* k = en.createObject("tecla");
        k->addComponent<Rigidbody2D>()->setGravityScale(0);
        k->addComponent<BoxCollider2D>()->setTrigger(true);
        k->addComponent<ActingProbe>();
        GameObject* m = en.createObject("dedo");
        auto* r = m->addComponent<Rigidbody2D>();
        r->setGravityScale(0);
        r->setKinematic(!toKinematic);
        m->addComponent<CircleCollider2D>()->setRadius(0.25f);
        m->addComponent<ActingProbe>();
        en.frame(0.02);
        ASSERT_EQ(count("tecla:overlap begin:dedo"), 1);
        r->setKinematic(toKinematic);
        for (int i = 0; i < 3; ++i) en.frame(0.02);
        EXPECT_EQ(count("tecla:overlap end:dedo"), 0);
        EXPECT_EQ(count("tecla:overlap begin:dedo"), 1);
        EXPECT_EQ(count("tecla:overlap:dedo"), 3);
    }
}

// After three frames with a NaN transform the object gets a valid place on top of the other body.
// Surviving is not enough: it must be found there again as one touching pair, so no NaN may stay
// behind in the physics world.
TEST_F(PhysicsWorldTest, ANaNTransformDoesNotCrashAndTheObjectComesBack) {
    // NaN reaches transforms from a zero-length direction normalised in a behaviour.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool withBody;
        bool circle;
        std::function<void(Transform&)> spoil;
    };
    const Case cases[] = {
        {"static box, NaN position", false, false, [=](Transform& t) { t.setPosition({nan, nan, 0}); }},
        {"body with a box, NaN position", true, false, [=](Transform& t) { t.setPosition({nan, 0, 0}); }},
        {"body with a circle, NaN position", true, true, [=](Transform& t) { t.setPosition({nan, 0, 0}); }},
        {"static box, NaN turn", false, false, [=](Transform& t) { t.setEulerAngles({0, 0, nan}); }},
        {"static box, NaN scale", false, false, [=](Transform& t) { t.setLocalScale({nan, 1, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in a process of its own, so a crash or a failed assertion in Box2D fails
        // that case and not the whole test program. Exit code 3 means it survived but the pair was
        // not found.
        EXPECT_EXIT(
            {
                Engine en;
                GameObject* go = en.createObject("coisa");
                if (c.withBody) go->addComponent<Rigidbody2D>()->setGravityScale(0);
                if (c.circle)
                    go->addComponent<CircleCollider2D>();
                else
                    go->addComponent<BoxCollider2D>();
                GameObject* other = en.createObject("outra");
                other->transform().setPosition({3, 0, 0});
                other->addComponent<Rigidbody2D>()->setGravityScale(0);
                other->addComponent<BoxCollider2D>()->setTrigger(true);
                en.frame(0.02);
                c.spoil(go->transform());
                for (int i = 0; i < 3; ++i) en.frame(0.02);
                go->transform().setPosition({3, 0, 0});
                go->transform().setEulerAngles({0, 0, 0});
                go->transform().setLocalScale({1, 1, 1});
                for (int i = 0; i < 3; ++i) en.frame(0.02);
                std::exit(en.physics().touchingPairs() == 1 ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// The squashed collider is the newer object at the same order and depth, so it would win the pick
// if it counted at all. Its centre is the hardest point to get right, because a test for a
// distance of at most zero would accept it.
TEST_F(PhysicsWorldTest, AColliderSquashedToNothingIsNotPickedEvenAtItsCentre) {
    // Box2D gives it no fixture; picking must agree, or an invisible collider blocks a press.
    GameObject* under = box("fundo", {0, 0}, false);
    under->getComponent<BoxCollider2D>()->setSize({4, 4});
    for (const char* kind : {"circle", "box", "polygon"}) {
        SCOPED_TRACE(kind);
        GameObject* c = e.createObject("bolha");
        if (std::string(kind) == "circle") c->addComponent<CircleCollider2D>();
        if (std::string(kind) == "box") c->addComponent<BoxCollider2D>();
        if (std::string(kind) == "polygon") c->addComponent<PolygonCollider2D>();
        c->transform().setLocalScale({0, 0, 1});
        EXPECT_EQ(e.physics().pick({0, 0}), under);
        // Each squashed object is switched off after its turn, so the next kind is tested against
        // the large box alone.
        c->setActive(false);
    }
}

// The ball's lower edge is at 0.45, which is 0.05 inside the box, so they touch in the first step.
// Disabling the collider takes it off its body and reports the end during the call, and the floor
// must still be told which body it belonged to.
TEST_F(PhysicsWorldTest, AContactEndNamesTheBodyOfTheSideThatWentAway) {
    GameObject* floor = box("chao", {0, 0}, false);
    GameObject* b = ball("bola", {0, 0.7f});
    steps(1);
    ASSERT_EQ(count("chao:contact begin:bola"), 1);
    b->getComponent<CircleCollider2D>()->setEnabled(false);
    ASSERT_EQ(count("chao:contact end:bola"), 1);
    EXPECT_EQ(rec(floor)->lastEnd.rigidbody, b->getComponent<Rigidbody2D>());
}

TEST_F(PhysicsWorldTest, APoolOfObjectsLeavesNothingBehind) {
    // More pairs than the world keeps room for, made and destroyed again and again.
    const int base = impl().world.GetBodyCount();
    GameObject* t = box("faixa", {90, 0}, true);
    // The strip reaches from -10 to 190 and the balls stand at 0 to 179.4. At 0.6 apart with
    // radius 0.25 they do not touch one another, so the world holds exactly 300 pairs, each with
    // the strip.
    t->getComponent<BoxCollider2D>()->setSize({200, 1});
    for (int round = 0; round < 4; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 300; ++i) made.push_back(ball("p" + std::to_string(i), {0.6f * i, 0}));
        steps(1);
        EXPECT_EQ(e.physics().touchingPairs(), 300);
        for (GameObject* g : made) e.destroy(g);
        steps(1);
    }
    EXPECT_EQ(impl().world.GetBodyCount(), base + 1) << "only the strip's own static body";
    // Ends that were reported are not enough, as an entry left in a table would hold a pointer to
    // a destroyed object and add up over the rounds. Only the strip's collider may remain.
    EXPECT_EQ(impl().pairs.size(), 0u);
    EXPECT_EQ(impl().bodies.size(), 0u);
    EXPECT_EQ(impl().colliders.size(), 1u);
    EXPECT_EQ(count("faixa:overlap begin:p299"), 4);
    EXPECT_EQ(count("faixa:overlap end:p299"), 4);
}

// An actor enters a trigger and changes the scene from inside its own hook. Whatever it does, the
// trigger "alvo" must hear a consistent story from each collider it meets: one begin, ongoing
// hooks, one end. The check runs twice, first for wrong order and then, with all the others
// destroyed, for ends that never came.
TEST_F(PhysicsWorldTest, HooksMayDestroyDeactivateCloneAndReparentWhileTheOtherSideKeepsABalancedBook) {
    struct Case {
        const char* what;
        const char* hook;  // the actor's hook that acts, once
        std::function<void(Engine&, GameObject& self)> act;
        // At 0.05 a frame holds more than one step. A destroy waits for the end of the frame, so
        // the actor then goes through another step after it has asked to be destroyed.
        double dt = 0.02;
    };
    int serial = 0;
    auto uniqueClone = [&](Engine& en, GameObject& self, Vec3 at) {
        GameObject* c = en.clone(self, at, Quat::identity());
        // A name of its own makes a failure message show which copy is at fault.
        c->setName("copia" + std::to_string(++serial));
        return c;
    };
    const std::vector<Case> cases = {
        {"destroy itself", "overlap begin", [](Engine& en, GameObject& g) { en.destroy(&g); }},
        {"destroy itself, two steps a frame", "overlap begin", [](Engine& en, GameObject& g) { en.destroy(&g); }, 0.05},
        {"deactivate itself", "overlap begin", [](Engine&, GameObject& g) { g.setActive(false); }},
        {"deactivate and reactivate itself", "overlap begin",
         [](Engine&, GameObject& g) {
             // The pair is closed and the object is back in the world before the hook returns. The
             // trigger must hear the end before any new begin, though both come from the same
             // spot.
             g.setActive(false);
             g.setActive(true);
         }},
        {"disable and enable its collider", "overlap",
         [](Engine&, GameObject& g) {
             g.getComponent<Collider2D>()->setEnabled(false);
             g.getComponent<Collider2D>()->setEnabled(true);
         }},
        {"toggle its trigger flag twice", "overlap begin",
         [](Engine&, GameObject& g) {
             // The actor starts solid and ends solid, and the trigger's own flag makes the pair an
             // overlap all the way through, so the two flips must not leave it half changed.
             g.getComponent<Collider2D>()->setTrigger(true);
             g.getComponent<Collider2D>()->setTrigger(false);
         }},
        {"destroy its body", "overlap begin",
         [](Engine& en, GameObject& g) { en.destroy(g.getComponent<Rigidbody2D>()); }},
        {"disable its body", "overlap", [](Engine&, GameObject& g) { g.getComponent<Rigidbody2D>()->setEnabled(false); }},
        {"turn kinematic", "overlap", [](Engine&, GameObject& g) { g.getComponent<Rigidbody2D>()->setKinematic(true); }},
        {"squash to nothing and back", "overlap",
         [](Engine&, GameObject& g) {
             // The size is back to normal before the next step can see it, so a zero scale that
             // never reaches a step must do no harm.
             g.transform().setLocalScale({0, 0, 1});
             g.transform().setLocalScale({1, 1, 1});
         }},
        {"clone itself in place", "overlap begin",
         [&](Engine& en, GameObject& g) { uniqueClone(en, g, g.transform().position()); }},
        {"clone itself and destroy itself", "overlap",
         [&](Engine& en, GameObject& g) {
             uniqueClone(en, g, g.transform().position());
             en.destroy(&g);
         }},
        {"make and destroy a body at once", "overlap begin",
         [](Engine& en, GameObject& g) {
             GameObject* n = en.createObject("nova");
             n->transform().setPosition(g.transform().position());
             n->addComponent<Rigidbody2D>()->setGravityScale(0);
             n->addComponent<CircleCollider2D>();
             // The new body is asked for and given up within one hook, before it has been through
             // a step. It exists until the end of the frame, standing right inside the trigger.
             en.destroy(n);
         }},
        {"add a second collider", "overlap begin",
         [](Engine&, GameObject& g) { g.addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f}); }},
        {"move under a far parent", "overlap",
         [](Engine& en, GameObject& g) {
             GameObject* p = en.createObject("longe");
             p->transform().setPosition({20, 0, 0});
             g.transform().setParent(&p->transform(), false);
         }},
        {"clone itself back in from its end", "overlap end",
         [&](Engine& en, GameObject& g) {
             if (serial < 3) uniqueClone(en, g, {0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine en;
        g_log.clear();
        g_ids.clear();
        serial = 0;
        GameObject* o = en.createObject("alvo");
        o->addComponent<Rigidbody2D>()->setGravityScale(0);
        o->addComponent<BoxCollider2D>()->setSize({4, 4});
        o->getComponent<BoxCollider2D>()->setTrigger(true);
        o->addComponent<ActingProbe>();
        GameObject* a = en.createObject("ator");
        a->transform().setPosition({6, 0, 0});
        a->addComponent<Rigidbody2D>()->setGravityScale(0);
        a->addComponent<CircleCollider2D>()->setRadius(0.25f);
        auto* r = a->addComponent<ActingProbe>();
        bool done = false;
        r->act = [&](ActingProbe& self, const std::string& hook, Collider2D& other) {
            // Other partners are passed over, since copies of the actor can meet it too.
            if (done || hook != c.hook || other.name() != "alvo") return;
            // Set before the action and not after it, because the action can call this probe's
            // hooks again before it returns.
            done = true;
            c.act(en, self.gameObject());
        };
        en.frame(0.02);
        a->transform().setPosition({0, 0, 0});  // in
        for (int i = 0; i < 4; ++i) en.frame(c.dt);
        // Objects with a parent are left out here, as they move along with it. Taking all root
        // objects except the trigger also catches the copies and helpers that the action made.
        for (auto& obj : en.objects())  // out, whatever is left of it
            if (obj.get() != o && obj->transform().parent() == nullptr) obj->transform().setPosition({40, 0, 0});
        for (int i = 0; i < 3; ++i) en.frame(c.dt);
        EXPECT_TRUE(done);
        EXPECT_EQ(ledgerFault(g_ids, "alvo", false), "");
        // The list can be walked while destroying because a destroy only takes effect at the end
        // of the frame that follows.
        for (auto& obj : en.objects())
            if (obj.get() != o) en.destroy(obj.get());
        en.frame(c.dt);
        EXPECT_EQ(ledgerFault(g_ids, "alvo", true), "");
        EXPECT_EQ(en.physics().touchingPairs(), 0);
    }
}

// --- kinematic markers and per-collider pairs ---------------------------------------------------

TEST_F(PhysicsWorldTest, FingerMarkersMovedEveryFrameBeginAndEndOncePerKeyAndFinger) {
    // Without a main camera screen pixels are world units.
    auto* kb = e.createObject("teclado")->addComponent<MarkerKeyboard>();
    for (int i = 0; i < 3; ++i) {
        GameObject* m = e.createObject("marcador" + std::to_string(i));
        auto* r = m->addComponent<Rigidbody2D>();
        r->setKinematic(true);
        m->addComponent<CircleCollider2D>()->setRadius(0.2f);
        m->setActive(false);
        kb->markers.push_back(m);
    }
    for (int k = 0; k < 5; ++k) box("tecla" + std::to_string(k), {2.f * k, 0}, true, true);
    const double dt = 1.0 / 60;
    Input& in = e.input();
    // Two fingers slide across the row in opposite directions, one frame at a time.
    in.touchDown(1001, {-1, 0});
    in.touchDown(1002, {9, 0.1f});
    e.frame(dt);
    for (int f = 1; f <= 100; ++f) {
        // A tenth of a unit per frame is small against keys one unit wide, so no key is jumped
        // over even though some frames have no step. The path from -1 to 9 starts and ends clear
        // of the row, so each key is entered and left once by each finger.
        in.touchMove(1001, {-1 + 0.1f * f, 0});
        in.touchMove(1002, {9 - 0.1f * f, 0.1f});
        e.frame(dt);
    }
    in.touchUp(1001);
    in.touchUp(1002);
    for (int f = 0; f < 3; ++f) e.frame(dt);
    // One finger lifts off key 1 as another lands on key 3 in the same frame (the newcomer would
    // take the pointer, so it waits a frame and gets id 0); a third lands on key 1 (id 1).
    in.touchDown(1003, {2, 0});
    for (int f = 0; f < 4; ++f) e.frame(dt);
    in.touchUp(1003);
    in.touchDown(1004, {6, 0});
    for (int f = 0; f < 4; ++f) e.frame(dt);
    in.touchDown(1005, {2, 0});
    for (int f = 0; f < 4; ++f) e.frame(dt);
    in.touchUp(1004);
    in.touchUp(1005);
    for (int f = 0; f < 4; ++f) e.frame(dt);

    // The two slides give 1 everywhere. After that, marker 0 presses key 1 and then key 3, and
    // marker 1 presses key 1, which makes {2, 2} for key 1 and {2, 1} for key 3.
    const int expected[5][2] = {{1, 1}, {2, 2}, {1, 1}, {2, 1}, {1, 1}};  // per key: marker 0, marker 1
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("tecla" + std::to_string(k));
        const std::string key = "tecla" + std::to_string(k) + ":overlap ";
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(count(key + "begin:marcador" + std::to_string(m)), expected[k][m]);
            EXPECT_EQ(count(key + "end:marcador" + std::to_string(m)), expected[k][m]);
        }
        EXPECT_EQ(countPrefix(key + "begin:marcador2"), 0);
        EXPECT_EQ(ledgerFault(g_ids, "tecla" + std::to_string(k), true), "");
    }
    EXPECT_EQ(e.physics().touchingPairs(), 0);
}

// The trigger counts the car's circle and box separately, and the wheel under the wheel's own
// name. The car's probe hears the pairs of the two colliders on its object, but not that of the
// wheel, although the wheel belongs to the same body.
TEST_F(PhysicsWorldTest, TwoCollidersOfOneObjectOnOneTriggerAreTwoPairs) {
    // As in mainstream engines, pairs are per collider: the trigger hears each collider.
    GameObject* t = box("gatilho", {0, 0}, true);
    t->getComponent<BoxCollider2D>()->setSize({3, 3});
    GameObject* b = ball("carro", {6, 0});
    GameObject* wheel = e.createObject("roda", &b->transform());
    wheel->transform().setLocalPosition({0.5f, 0, 0});
    wheel->addComponent<CircleCollider2D>()->setRadius(0.2f);
    b->addComponent<BoxCollider2D>()->setSize({0.3f, 0.3f});
    steps(1);
    b->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(count("gatilho:overlap begin:carro"), 2) << "its circle and its box";
    EXPECT_EQ(count("gatilho:overlap begin:roda"), 1);
    EXPECT_EQ(count("carro:overlap begin:gatilho"), 2) << "the body's object hears both of its own";
    EXPECT_EQ(count("gatilho:overlap:carro"), 2);
    b->getComponent<BoxCollider2D>()->setEnabled(false);
    // Reported by the call itself, for the box alone. The circle's pair stays open until the car
    // drives away, so code that acts on the first end has to count.
    EXPECT_EQ(count("gatilho:overlap end:carro"), 1) << "one of the two ends";
    b->transform().setPosition({6, 0, 0});
    steps(1);
    EXPECT_EQ(count("gatilho:overlap end:carro"), 2);
    EXPECT_EQ(count("gatilho:overlap end:roda"), 1);
}

TEST_F(PhysicsWorldTest, AContactOverSeveralPartsKeepsItsPointFreshEveryStep) {
    // The floor is one concave collider, cut into parts; the ball rolls from one part to the next.
    GameObject* floor = e.createObject("chao");
    auto* poly = floor->addComponent<PolygonCollider2D>();
    // The tiny dip at (0, -0.02) makes the outline concave, so it must be split, yet it is too
    // shallow to throw the ball off its course.
    poly->setPoints({{-8, -1}, {8, -1}, {8, 0}, {0.5f, 0}, {0, -0.02f}, {-0.5f, 0}, {-8, 0}});
    // Without friction the ball keeps its speed of 6, moving 0.12 per step, and crosses from -3 to
    // 3 in about 50 of the 60 steps allowed.
    poly->setFriction(0);
    GameObject* b = e.createObject("bola");
    b->transform().setPosition({-3, 0.5f, 0});
    auto* r = b->addComponent<Rigidbody2D>();
    b->addComponent<CircleCollider2D>()->setRadius(0.5f);
    b->getComponent<CircleCollider2D>()->setFriction(0);
    auto* probe = b->addComponent<ContactProbe>();
    steps(10);
    r->setVelocity({6, 0});
    float worst = 0, worstAt = 0;
    for (int i = 0; i < 60 && b->transform().position().x < 3; ++i) {
        const int before = probe->steps;
        steps(1);
        // In a step without a contact hook the stored point is old, and measuring it would blame
        // the engine for a ball that had merely left the floor.
        if (probe->steps == before) continue;
        // On a level floor the contact lies straight below the centre. A point kept from a part
        // the ball has already left would fall behind by 0.12 more in each step, and so pass the
        // limit of 0.1 at once.
        const float off = std::fabs(probe->last.point.x - b->transform().position().x);
        if (off > worst) {
            worst = off;
            worstAt = b->transform().position().x;
        }
    }
    EXPECT_LT(worst, 0.1f) << "the contact point stays under the ball; worst at x = " << worstAt;
}
