// Physics: one 60 Hz-style frame with one physics step, in a scene of 200 bodies with triggers
// and ten moving finger markers (the keyboard and pinball case), and the heap allocations such
// a frame makes once the scene has settled (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <box2d/box2d.h>

#include "alloc_count.h"
#include "platform/physics/physics.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace {

using namespace eng;

// A key of the keyboard: counts what its trigger feels, as the game's keys do.
class BenchKey : public Behaviour {
public:
    int touching = 0;
    long events = 0;
    void onOverlapBegin(Collider2D&) override {
        ++touching;
        ++events;
    }
    void onOverlap(Collider2D&) override { ++events; }
    void onOverlapEnd(Collider2D&) override {
        --touching;
        ++events;
    }
};
ENG_BEHAVIOUR(BenchKey)

struct Scene {
    Engine engine;
    std::vector<GameObject*> markers;
    std::vector<BenchKey*> keys;
    long frame = 0;

    Scene() {
        // 200 dynamic bodies with trigger circles (gravity 0: they float where they are).
        for (int i = 0; i < 200; ++i) {
            GameObject* go = engine.createObject("tecla");
            go->transform().setPosition({-9.5f + static_cast<float>(i % 20), -4.5f + static_cast<float>(i / 20), 0});
            go->addComponent<Rigidbody2D>()->setGravityScale(0);
            auto* c = go->addComponent<CircleCollider2D>();
            c->setRadius(0.3f);
            c->setTrigger(true);
            keys.push_back(go->addComponent<BenchKey>());
        }
        // Ten finger markers: kinematic bodies with small circles, moved by their transform.
        for (int i = 0; i < 10; ++i) {
            GameObject* m = engine.createObject("Touch");
            m->addComponent<Rigidbody2D>()->setKinematic(true);
            m->addComponent<CircleCollider2D>()->setRadius(0.25f);
            markers.push_back(m);
        }
        moveMarkers();
    }

    // Each finger circles its own spot; all paths repeat every 120 frames.
    void moveMarkers() {
        const float t = static_cast<float>(frame % 120) / 120.f * 2 * kPi;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const float fi = static_cast<float>(i);
            const float cx = -8 + 1.7f * fi, cy = (i % 2 ? 1.5f : -1.5f);
            const float r = 1.2f + 0.1f * fi;
            markers[i]->transform().setPosition({cx + r * std::cos(t + fi), cy + r * std::sin(t + fi), 0});
        }
    }

    void step() {
        ++frame;
        moveMarkers();
        engine.frame(0.02);  // exactly one physics step
    }
};

void BM_PhysicsFrame200BodiesTenFingers(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < 480; ++i) s.step();  // settle: bodies asleep, every marker path walked
    const int stepsBefore = s.engine.physics().stepsTaken();
    bench::startCountingAllocations();
    for (auto _ : state) s.step();
    bench::stopCountingAllocations();
    long events = 0;
    for (auto* k : s.keys) events += k->events;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations()) / frames;
    state.counters["steps_per_frame"] = (s.engine.physics().stepsTaken() - stepsBefore) / frames;
    state.counters["touching_pairs"] = s.engine.physics().touchingPairs();
    state.counters["overlap_hooks"] = benchmark::Counter(static_cast<double>(events));
}
BENCHMARK(BM_PhysicsFrame200BodiesTenFingers)->Unit(benchmark::kMicrosecond);

// The same scene with every body awake and drifting, so nothing sleeps: the worst case.
void BM_PhysicsFrame200BodiesAwake(benchmark::State& state) {
    Scene s;
    auto drift = [&] {
        const float t = static_cast<float>(s.frame % 120) / 120.f * 2 * kPi;
        for (std::size_t i = 0; i < s.keys.size(); ++i)
            s.keys[i]->getComponent<Rigidbody2D>()->setVelocity({0.3f * std::cos(t + static_cast<float>(i)), 0});
    };
    for (int i = 0; i < 480; ++i) {
        drift();
        s.step();
    }
    bench::startCountingAllocations();
    for (auto _ : state) {
        drift();
        s.step();
    }
    bench::stopCountingAllocations();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations()) / static_cast<double>(state.iterations());
    state.counters["touching_pairs"] = s.engine.physics().touchingPairs();
}
BENCHMARK(BM_PhysicsFrame200BodiesAwake)->Unit(benchmark::kMicrosecond);


// The engine's step alone (one fixed step through the public path), and Box2D's own share of it
// as Box2D times itself: the rest is the engine's work around the step.
void BM_PhysicsStep200BodiesTenFingers(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < 480; ++i) s.step();
    b2World& world = s.engine.physics().impl().world;
    double box2dMs = 0;
    for (auto _ : state) {
        ++s.frame;
        s.moveMarkers();
        s.engine.physics().simulate(PhysicsWorld::kStep);
        box2dMs += world.GetProfile().step;
    }
    state.counters["box2d_us"] = box2dMs * 1000.0 / static_cast<double>(state.iterations());
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake();
    state.counters["awake"] = awake;
    state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(BM_PhysicsStep200BodiesTenFingers)->Unit(benchmark::kMicrosecond);

// The same bodies in a bare Box2D world: the ten markers are set where they go each step, as a
// hand-written game would move them, and a listener counts what begins and ends.
void BM_BareBox2D200BodiesTenFingers(benchmark::State& state) {
    struct Counter final : b2ContactListener {
        long events = 0;
        void BeginContact(b2Contact*) override { ++events; }
        void EndContact(b2Contact*) override { ++events; }
    } counter;
    b2World world(b2Vec2(0, -9.81f));
    world.SetContactListener(&counter);
    for (int i = 0; i < 200; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-9.5f + static_cast<float>(i % 20), -4.5f + static_cast<float>(i / 20)};
        def.gravityScale = 0;
        def.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&def);
        b2CircleShape c;
        c.m_radius = 0.3f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.isSensor = true;
        fd.density = 1;
        b->CreateFixture(&fd);
    }
    std::vector<b2Body*> markers;
    for (int i = 0; i < 10; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        b2Body* b = world.CreateBody(&def);
        b2CircleShape c;
        c.m_radius = 0.25f;
        b2FixtureDef fd;
        fd.shape = &c;
        b->CreateFixture(&fd);
        markers.push_back(b);
    }
    long frame = 0;
    auto step = [&] {
        ++frame;
        const float t = static_cast<float>(frame % 120) / 120.f * 2 * kPi;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const float fi = static_cast<float>(i);
            const float cx = -8 + 1.7f * fi, cy = (i % 2 ? 1.5f : -1.5f);
            const float r = 1.2f + 0.1f * fi;
            markers[i]->SetTransform({cx + r * std::cos(t + fi), cy + r * std::sin(t + fi)}, 0);
            markers[i]->SetAwake(true);
        }
        world.Step(0.02f, 8, 3);
    };
    for (int i = 0; i < 480; ++i) step();
    for (auto _ : state) step();
    state.counters["events"] = static_cast<double>(counter.events);
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake();
    state.counters["awake"] = awake;
    state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(BM_BareBox2D200BodiesTenFingers)->Unit(benchmark::kMicrosecond);

}  // namespace
