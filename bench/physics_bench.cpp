// Physics: one 60 Hz-style frame with one physics step, in a scene of 200 bodies with triggers
// and ten moving finger markers (the keyboard and pinball case), and the heap allocations such
// a frame makes once the scene has settled (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "alloc_count.h"
#include "platform/physics/physics.h"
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

}  // namespace
