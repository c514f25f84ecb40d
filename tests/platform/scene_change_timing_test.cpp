// A tap that changes the scene, in the window loop's own step on a fake 60 Hz display: the
// new scene is shown at the first vsync its load and drawing leave, the frames after it keep
// their slots, frames at rest are neither drawn nor presented (and give their time to the work
// ahead), and the first frames of the new scene are. Nothing here waits for real time.
#include <stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "harness.h"
#include "platform/app/frame_pacer.h"
#include "platform/render/screen_update.h"
#include "platform/render/target.h"

using namespace eng;
using testing_support::TempDir;

namespace {

constexpr double kHz = 60;
double g_clock = 0;        // the fake clock, seconds
long g_tapAt = -1;         // the logic frame whose tap opens "depois"
double g_loadCost = 0;     // what making "depois" costs on the clock
long g_frame = 0;          // logic frames run

// Counts the logic frames; at frame g_tapAt asks for the other scene, as a button does.
class Toque : public Behaviour {
public:
    void update() override {
        if (g_frame++ == g_tapAt) scene::load("depois");
    }
};
ENG_BEHAVIOUR(Toque)

// Made as "depois" loads: the cost of its objects, its sounds and its file.
class Peso : public Behaviour {
public:
    void awake() override { g_clock += g_loadCost; }
    void update() override { ++g_frame; }
};
ENG_BEHAVIOUR(Peso)

std::string sceneWith(const std::string& behaviour) {
    return R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
        {"name": "fundo", "components": [{"type": "SpriteRenderer", "sprite": "fundo"}]},
        {"name": "vigia", "components": [{"type": ")" + behaviour + R"("}]}]})";
}

double vsync(long k) { return static_cast<double>(k) / kHz; }

struct LoopRecord {
    std::vector<double> began;    // clock at each logic frame's start
    std::vector<long> shownAt;    // the vsync each frame was shown at; -1: not presented
    std::vector<std::string> scene;
    long idle = 0, idleWhilePresenting = 0;
};

LoopRecord runLoop(Engine& e, RenderTarget& target, double seconds, double drawCost) {
    FramePacer pacer;
    ScreenUpdate screen;
    FrameLoopIO io;
    LoopRecord run;
    bool presented = false;
    io.now = [&] { return g_clock; };
    io.sleep = [&](double s) { g_clock += s + 0.0002; };  // a sleep wakes a little late
    io.render = [&] {
        if (!screen.draw(e, target)) return false;
        g_clock += drawCost;
        return true;
    };
    io.present = [&] {
        target.present();
        long k = static_cast<long>(std::floor(g_clock * kHz));
        while (vsync(k) <= g_clock) ++k;
        g_clock = vsync(k);
        run.shownAt.back() = k;
        presented = true;
    };
    io.idle = [&] {
        ++run.idle;
        if (presented) ++run.idleWhilePresenting;
    };
    while (g_clock < seconds) {
        const double start = g_clock;
        run.began.push_back(start);
        run.shownAt.push_back(-1);
        presented = false;
        if (!frameLoopStep(e, pacer, io)) {
            run.began.pop_back();
            run.shownAt.pop_back();
        } else {
            run.scene.push_back(e.activeSceneName());
        }
    }
    return run;
}

}  // namespace

TEST(SceneChangeTiming, TheNewSceneIsShownAtTheFirstVsyncItsLoadLeavesAndTheFramesAfterKeepTheirSlots) {
    TempDir dir;
    std::vector<uint8_t> px(16u * 16u * 4u, 200);
    ASSERT_TRUE(stbi_write_png((dir.path() / "fundo.png").string().c_str(), 16, 16, 4, px.data(), 64));
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "antes.json") << sceneWith("Toque");
    std::ofstream(dir.path() / "scenes" / "depois.json") << sceneWith("Peso");
    struct Case {
        const char* what;
        double load, draw;
        long vsyncsToShow;  // from the vsync the tap's frame began at
    } cases[] = {
        {"a quick load", 0.002, 0.001, 1},
        {"a load that fills most of the frame", 0.011, 0.004, 1},
        {"a load longer than a frame", 0.025, 0.002, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineOptions o;
        o.assetDir = dir.str();
        Engine e(o);
        e.setScreenSize(64, 48);
        auto target = RenderTarget::offscreen(64, 48);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(e.loadSceneNow("antes"));
        g_clock = 0.0003;  // a little after a vsync
        g_frame = 0;
        g_tapAt = 30;      // half a second at rest first
        g_loadCost = c.load;
        const LoopRecord run = runLoop(e, *target, 1.5, c.draw);

        const std::size_t tap = static_cast<std::size_t>(g_tapAt);
        ASSERT_GT(run.began.size(), tap + 30);
        ASSERT_EQ(run.scene[tap], "depois") << "the tap's frame loads at its end";
        ASSERT_EQ(run.scene[tap - 1], "antes");
        // At rest before the tap: nothing drawn nor presented, and the time goes to work ahead.
        for (std::size_t i = 5; i < tap; ++i) EXPECT_EQ(run.shownAt[i], -1) << "still frame " << i << " presented";
        EXPECT_GE(run.idle, static_cast<long>(tap) - 5);
        EXPECT_EQ(run.idleWhilePresenting, 0) << "work ahead only in frames that present nothing";

        // The change: shown at the first vsync after the load and the drawing.
        const long from = static_cast<long>(std::floor(run.began[tap] * kHz + 1e-9));
        EXPECT_EQ(run.shownAt[tap], from + c.vsyncsToShow) << "began " << run.began[tap];
        // The next frame starts as that vsync is taken, not a frame later, and is shown at the
        // vsync after it if it changes anything; so do the ones after.
        const long shown = run.shownAt[tap];
        EXPECT_LT(run.began[tap + 1] - vsync(shown), 0.001) << "the frame after the change is late";
        for (std::size_t i = tap + 1; i < tap + 4; ++i) {
            const long expected = shown + static_cast<long>(i - tap);
            EXPECT_NEAR(run.began[i], vsync(expected - 1) + 0.0002, 0.0015) << "frame " << i << " off its slot";
            if (run.shownAt[i] >= 0) {
                EXPECT_EQ(run.shownAt[i], expected) << "frame " << i;
            }
        }
        // Once the new scene is drawn and held, it rests again.
        for (std::size_t i = tap + 5; i < run.began.size(); ++i) EXPECT_EQ(run.shownAt[i], -1) << "still frame " << i;
    }
}
