// Drawing cost of a busy play screen on the software renderer (headless runs and screenshots).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/target.h"

namespace {

// A square picture of a disc with a soft edge, like most of the art: opaque middle, clear corners.
eng::Image makeSprite(int side) {
    eng::Image img;
    img.path = "bench_disc";
    img.width = img.height = side;
    img.rgba.resize(static_cast<std::size_t>(side) * side * 4);
    const float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / side);
            p[1] = static_cast<uint8_t>(y * 255 / side);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(255.f * eng::mathf::clamp01((r - d) / 4.f));
        }
    return img;
}

enum Variant { kPlain, kTurned, kScaled };

// 300 sprites of 200x200 px on a 1280x720 target per frame. Variants: drawn at their own size;
// each turned by a different angle; drawn from art twice as large (the usual case on a screen
// smaller than the tablet the art is made for).
void BM_Render300Sprites(benchmark::State& state, Variant variant) {
    const bool turned = variant == kTurned;
    const eng::Image sprite = makeSprite(variant == kScaled ? 400 : 200);
    auto target = eng::RenderTarget::offscreen(1280, 720);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    for (auto _ : state) {
        target->clear(eng::Color::rgba8(120, 200, 255));
        for (int i = 0; i < 300; ++i) {
            // A fixed scatter over the screen, some sprites partly off its edges.
            const eng::Vec2 centre{static_cast<float>((i * 397) % 1380) - 50.f, static_cast<float>((i * 211) % 820) - 50.f};
            target->drawImage(sprite, centre, {200, 200}, turned ? static_cast<float>(i * 7 % 360) : 0.f, i % 2 == 0,
                              eng::Color::white());
        }
        target->present();  // offscreen: finishes the queued drawing
    }
    state.SetItemsProcessed(state.iterations() * 300);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Render300Sprites, plain, kPlain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render300Sprites, turned, kTurned)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render300Sprites, scaled, kScaled)->Unit(benchmark::kMillisecond);

// A long wavy line, 40 points and 12 px wide.
void BM_RenderLine(benchmark::State& state) {
    auto target = eng::RenderTarget::offscreen(1280, 720);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    std::vector<eng::Vec2> points;
    for (int i = 0; i < 40; ++i) points.push_back({30.f * i + 40.f, 360.f + 200.f * std::sin(i * 0.7f)});
    for (auto _ : state) {
        target->drawLine(points, 12, eng::Color::rgba8(255, 120, 0));
        target->present();
    }
}
BENCHMARK(BM_RenderLine)->Unit(benchmark::kMicrosecond);

}  // namespace
