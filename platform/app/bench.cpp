/*
 * Times the game without a window: it builds one engine and one offscreen target, draws a first
 * frame for the start-up figure, then tours the scenes the assets list and prints a row for each
 * one that loads. The same engine and target serve the whole tour, so a scene is measured after
 * the ones before it have run. A missing target or first scene ends the run with 1 at once, while
 * a scene that fails later is counted and the tour goes on.
 */
#include "platform/app/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/memory.h"
#include "platform/assets/assets.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {

using clock_type = std::chrono::steady_clock;

double ms(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

namespace {

// Takes its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values: 120 samples give index 60, the 61st smallest.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int runBench(const AppOptions& o) {
    auto t0 = clock_type::now();
    EngineOptions eo;
    eo.assetDir = o.assetDir;
    eo.seed = o.seed;
    Engine e(eo);
    e.setScreenSize(o.width, o.height);
    e.assets().setSoundsReadOnEntry(true);  // as a window does
    auto target = RenderTarget::offscreen(o.width, o.height);
    if (!target) return 1;
    std::string first = o.scene.empty() ? kSplashScene : o.scene;
    if (!e.loadSceneNow(first)) return 1;
    e.frame(o.dt);
    renderScene(e, *target);
    target->present();
    // The clock has run since before the engine was built, so this covers construction, the
    // target, the scene load and one drawn frame.
    double startup = ms(clock_type::now() - t0);

    std::printf("screen %dx%d\n", target->width(), target->height());
    std::printf("%-12s %10s %12s %14s %10s\n", "scene", "load ms", "frame ms", "rendered ms", "peak MB");
    int failures = 0;
    for (const std::string& name : e.assets().sceneNames()) {
        auto a = clock_type::now();
        if (!e.loadSceneNow(name)) {
            ++failures;
            continue;
        }
        double load = ms(clock_type::now() - a);
        std::vector<double> frames, rendered;
        for (int i = 0; i < 120; ++i) {
            auto f = clock_type::now();
            e.frame(o.dt);
            frames.push_back(ms(clock_type::now() - f));
        }
        for (int i = 0; i < 30; ++i) {
            auto f = clock_type::now();
            e.frame(o.dt);
            renderScene(e, *target);
            target->present();
            rendered.push_back(ms(clock_type::now() - f));
        }
        // At rest, as a window: the scenes it leads to read ahead, some of their pictures decoded.
        while (e.assets().readAheadStep()) e.frame(o.dt);
        std::printf("%-12s %10.2f %12.3f %14.3f %10.1f\n", name.c_str(), load, median(frames), median(rendered),
                    peakMemoryMb());
    }
    std::printf("start-up to the first drawn frame: %.1f ms (goal: under 300)\n", startup);
    std::printf("peak memory touring every scene: %.1f MB (goal: under 120)\n", peakMemoryMb());
    return failures ? 1 : 0;
}

}  // namespace eng
