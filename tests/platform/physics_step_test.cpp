// Physics steps: what a moved kinematic body leaves asleep and what it still reaches, forces
// given to a body outside the world, and no heap allocation per step once a scene has settled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "platform/api.h"

using namespace eng;

namespace {

class Tally : public Behaviour {
public:
    int begins = 0, stays = 0, ends = 0;
    void onOverlapBegin(Collider2D&) override { ++begins; }
    void onOverlap(Collider2D&) override { ++stays; }
    void onOverlapEnd(Collider2D&) override { ++ends; }
    void onContactBegin(const Collision2D&) override { ++begins; }
    void onContact(const Collision2D&) override { ++stays; }
    void onContactEnd(const Collision2D&) override { ++ends; }
};
ENG_BEHAVIOUR(Tally)

class PhysicsStepTest : public ::testing::Test {
protected:
    Engine e;
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.frame(0.02);
    }
    // A body with a circle (or a box of `size`) at `pos`; gravity scale 0 unless it falls.
    GameObject* body(const std::string& name, Vec2 pos, bool kinematic, bool trigger, bool falls = false,
                     Vec2 size = {0, 0}) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        auto* r = go->addComponent<Rigidbody2D>();
        r->setKinematic(kinematic);
        r->setGravityScale(falls ? 1.f : 0.f);
        Collider2D* c;
        if (size.x > 0) {
            auto* b = go->addComponent<BoxCollider2D>();
            b->setSize(size);
            c = b;
        } else {
            auto* k = go->addComponent<CircleCollider2D>();
            k->setRadius(0.3f);
            c = k;
        }
        c->setTrigger(trigger);
        go->addComponent<Tally>();
        return go;
    }
    static Tally& tally(GameObject* g) { return *g->getComponent<Tally>(); }
    static Rigidbody2D& rb(GameObject* g) { return *g->getComponent<Rigidbody2D>(); }
};

// A finger's marker is moved onto sleeping keys and off again: every begin and end arrives,
// and the keys it passes sleep on (waking them would cost every step).
TEST_F(PhysicsStepTest, AMovedMarkerReachesSleepingKeysWithoutWakingThem) {
    GameObject* key = body("tecla", {0, 0}, false, true);
    GameObject* far = body("longe", {3, 0}, false, true);
    GameObject* marker = body("dedo", {-5, 0}, true, false);
    steps(60);
    ASSERT_FALSE(rb(key).isAwake());
    ASSERT_FALSE(rb(far).isAwake());
    marker->transform().setPosition({0.2f, 0, 0});
    steps(1);
    EXPECT_EQ(tally(key).begins, 1);
    EXPECT_EQ(tally(marker).begins, 1);
    steps(5);
    EXPECT_EQ(tally(key).stays, 5) << "a sleeping pair still hears every step";
    marker->transform().setPosition({2.8f, 0, 0});  // off this key, onto the other
    steps(1);
    EXPECT_EQ(tally(key).ends, 1);
    EXPECT_EQ(tally(far).begins, 1);
    EXPECT_FALSE(rb(key).isAwake());
    EXPECT_FALSE(rb(far).isAwake());
    marker->transform().setPosition({-5, 0, 0});
    steps(1);
    EXPECT_EQ(tally(far).ends, 1);
    EXPECT_EQ(tally(marker).ends, 2);
}

// Solid things a moved kinematic body meets still move: a box resting on a platform falls when
// the platform is taken away, and one the platform is pushed into is shoved aside.
TEST_F(PhysicsStepTest, SolidBodiesAMovedKinematicBodyMeetsWake) {
    GameObject* platform = body("prancha", {0, 0}, true, false, false, {4, 0.5f});
    GameObject* box = body("caixa", {0, 0.5f}, false, false, true, {0.5f, 0.5f});
    GameObject* side = body("lado", {4, 0}, false, false, false, {0.5f, 0.5f});
    steps(100);
    ASSERT_FALSE(rb(box).isAwake()) << "the box came to rest on the platform";
    ASSERT_FALSE(rb(side).isAwake());
    const float rest = box->transform().position().y;
    platform->transform().setPosition({0, -3, 0});
    steps(10);
    EXPECT_LT(box->transform().position().y, rest - 0.2f) << "the box falls once the platform is gone";
    EXPECT_EQ(tally(box).ends, 1);
    platform->transform().setPosition({2, 0, 0});  // its right end now reaches 0.25 into the side box
    steps(10);
    EXPECT_GT(side->transform().position().x, 4.05f) << "the side box is pushed out";
    EXPECT_GE(tally(side).begins, 1);
}

// A force given while its body is out of the world (disabled) acts at the first step after the
// body comes back, once.
TEST_F(PhysicsStepTest, AForceGivenWhileDisabledActsAtTheNextStepBack) {
    GameObject* go = body("bola", {0, 0}, false, false);
    steps(1);
    rb(go).setEnabled(false);
    rb(go).addForce({50, 0});
    steps(2);
    EXPECT_EQ(go->transform().position().x, 0.f);
    rb(go).setEnabled(true);
    steps(1);
    EXPECT_NEAR(rb(go).velocity().x, 50.f * 0.02f, 1e-4f);
    steps(1);
    EXPECT_NEAR(rb(go).velocity().x, 50.f * 0.02f, 1e-4f) << "the force acts for one step only";
}

// Once a scene has settled, a step allocates nothing: events, write-backs and moved markers
// reuse what earlier steps made. Box2D's own pools (malloc) are not counted.
TEST_F(PhysicsStepTest, AStepAllocatesNothingOnceTheSceneHasSettled) {
    struct Case {
        const char* name;
        bool triggers;  // keys with triggers under moving fingers, or solid balls in a box
    };
    for (Case c : {Case{"fingers over trigger keys", true}, Case{"balls bouncing in a box", false}}) {
        SCOPED_TRACE(c.name);
        Engine eng;
        std::vector<GameObject*> fingers;
        for (int i = 0; i < 60; ++i) {
            GameObject* go = eng.createObject("peca");
            go->transform().setPosition({-6.f + static_cast<float>(i % 12), -2.f + static_cast<float>(i / 12), 0});
            auto* r = go->addComponent<Rigidbody2D>();
            r->setGravityScale(c.triggers ? 0.f : 1.f);
            auto* k = go->addComponent<CircleCollider2D>();
            k->setRadius(0.3f);
            k->setTrigger(c.triggers);
            k->setBounciness(c.triggers ? 0.f : 0.9f);
            go->addComponent<Tally>();
        }
        if (c.triggers) {
            for (int i = 0; i < 10; ++i) {
                GameObject* m = eng.createObject("dedo");
                m->addComponent<Rigidbody2D>()->setKinematic(true);
                m->addComponent<CircleCollider2D>()->setRadius(0.25f);
                fingers.push_back(m);
            }
        } else {
            for (Vec2 p : {Vec2{0, -4}, Vec2{0, 4}, Vec2{-8, 0}, Vec2{8, 0}}) {
                GameObject* wall = eng.createObject("parede");
                wall->transform().setPosition(p);
                wall->addComponent<BoxCollider2D>()->setSize(p.x == 0 ? Vec2{17, 0.5f} : Vec2{0.5f, 9});
            }
        }
        long frame = 0;
        auto step = [&] {
            ++frame;
            const float t = static_cast<float>(frame % 120) / 120.f * 2 * kPi;
            for (std::size_t i = 0; i < fingers.size(); ++i) {
                const float fi = static_cast<float>(i);
                fingers[i]->transform().setPosition({-5 + fi + 1.2f * std::cos(t + fi), 1.2f * std::sin(t + fi), 0});
            }
            eng.frame(0.02);
        };
        for (int i = 0; i < 600; ++i) step();  // every finger path walked, the balls spread out
        long events = 0;
        for (auto& o : eng.objects())
            if (auto* t = o->getComponent<Tally>()) events -= t->begins + t->stays + t->ends;
        bench::startCountingAllocations();
        for (int i = 0; i < 240; ++i) step();
        bench::stopCountingAllocations();
        for (auto& o : eng.objects())
            if (auto* t = o->getComponent<Tally>()) events += t->begins + t->stays + t->ends;
        EXPECT_GT(events, 240) << "the steps measured did report overlaps or contacts";
        EXPECT_EQ(bench::allocations(), 0);
    }
}

}  // namespace
