// The frame loop with many objects, and resource lookups by a path already loaded.
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "platform/api.h"

namespace {

using namespace eng;

class Ticker : public Behaviour {
public:
    long ticks = 0;
    void update() override { ++ticks; }
};
ENG_BEHAVIOUR(Ticker)

// A frame of 1/60 s with no physics step due, 1,000 objects each with one every-frame behaviour.
void BM_Frame1000Behaviours(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("peca" + std::to_string(i))->addComponent<Ticker>();
    // Settle: start, and line the physics accumulator up so that the timed frames take no step.
    e.frame(0.02);
    bench::startCountingAllocations();
    for (auto _ : state) {
        e.frame(0.0);
        benchmark::ClobberMemory();
    }
    bench::stopCountingAllocations();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame1000Behaviours);

// The same at 60 Hz, physics steps included (5 of every 6 frames take one).
void BM_Frame1000Behaviours60Hz(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("peca" + std::to_string(i))->addComponent<Ticker>();
    e.frame(1.0 / 60);
    for (auto _ : state) e.frame(1.0 / 60);
}
BENCHMARK(BM_Frame1000Behaviours60Hz);

// A sprite path already asked for: one hash lookup. The fixture's picture stands in.
void BM_CachedSpriteLookup(benchmark::State& state) {
    EngineOptions o;
    o.assetDir = BENCH_FIXTURES "/content";
    Engine e(o);
    const Image* first = e.assets().sprite("white");
    if (!first) {
        state.SkipWithError("fixture sprite missing");
        return;
    }
    bench::startCountingAllocations();
    for (auto _ : state) benchmark::DoNotOptimize(e.assets().sprite("white"));
    bench::stopCountingAllocations();
    state.counters["allocs_per_lookup"] =
        static_cast<double>(bench::allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CachedSpriteLookup);

}  // namespace
