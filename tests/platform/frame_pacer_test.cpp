// Logic frames at most 60 a second on any display: the window loop's own step, run against a
// fake clock that a fake display moves on to its next vsync at each present, and that sleeps
// move on by the time slept. Nothing here waits for real time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/app/frame_pacer.h"

using namespace eng;

namespace {

int g_updates = 0;
std::vector<float> g_dts;

class FrameCounter : public Behaviour {
public:
    void update() override {
        ++g_updates;
        g_dts.push_back(time::deltaTime());
    }
};
ENG_BEHAVIOUR(FrameCounter)

struct Display {
    const char* name;
    double hz;
    double jitter = 0;      // each vsync up to this early or late (seconds)
    double renderCost = 0.001;
    int target = 60;        // the scene's target frame rate
    int logicRate = 60;     // logic frames a second expected
};

void PrintTo(const Display& d, std::ostream* os) { *os << d.name; }

// A display with vsync: a present waits for the first vsync after the frame is drawn.
class FakeDisplay {
public:
    explicit FakeDisplay(const Display& d) : d_(d) {}

    double clock = 0.0003;  // the loop starts a little after a vsync
    std::vector<long> presentedAt;  // the vsync each present waited for
    std::vector<double> sleeps;

    double vsync(long k) const {
        // Jitter from a fixed sequence in -1 .. 1, the same every run.
        uint32_t h = static_cast<uint32_t>(k) * 2654435761u;
        double u = static_cast<double>((h >> 8) % 2001) / 1000.0 - 1.0;
        return static_cast<double>(k) / d_.hz + d_.jitter * u;
    }
    void render() { clock += d_.renderCost; }
    void present() {
        long k = static_cast<long>(std::floor(clock * d_.hz)) - 1;
        while (vsync(k) <= clock) ++k;
        clock = vsync(k);
        presentedAt.push_back(k);
    }
    void sleep(double s) {
        sleeps.push_back(s);
        clock += s + 0.0002;  // a sleep wakes a little late
    }

private:
    Display d_;
};

struct LoopRun {
    std::vector<double> frameTimes;  // clock when each logic frame began
    long passes = 0;
};

// `changes(i)`: whether logic frame i (from 0) changes the picture; one that does not is neither
// drawn nor presented, and costs only the look at the scene that tells (a tenth of a millisecond).
LoopRun runLoop(Engine& e, FakeDisplay& display, double seconds, const std::function<bool(long)>& changes = {}) {
    FramePacer pacer;
    FrameLoopIO io;
    LoopRun run;
    double stepStart = 0;
    io.now = [&] { return stepStart = display.clock; };
    io.sleep = [&](double s) { display.sleep(s); };
    io.render = [&] {
        if (changes && !changes(static_cast<long>(run.frameTimes.size()))) {
            display.clock += 0.0001;
            return false;
        }
        display.render();
        return true;
    };
    io.present = [&] { display.present(); };
    while (display.clock < seconds) {
        ++run.passes;
        if (frameLoopStep(e, pacer, io)) run.frameTimes.push_back(stepStart);
    }
    return run;
}

class FramePacingTest : public ::testing::TestWithParam<Display> {
protected:
    void SetUp() override {
        g_updates = 0;
        g_dts.clear();
        e.createObject("counter")->addComponent<FrameCounter>();
    }
    Engine e;
};

}  // namespace

TEST_P(FramePacingTest, LogicRunsAtMostSixtyFramesASecondEvenlySpreadOverTheVsyncs) {
    const Display& d = GetParam();
    e.setTargetFrameRate(d.target);
    FakeDisplay display(d);
    LoopRun run = runLoop(e, display, 2.0);

    // One second between two logic slots, so that no frame sits on its edge.
    const double slot = 1.0 / d.logicRate;
    int inSecond = 0;
    for (double t : run.frameTimes) inSecond += t >= 0.5 * slot && t < 1.0 + 0.5 * slot;
    EXPECT_EQ(inSecond, d.logicRate);

    // Every logic frame reached the behaviour's every-frame hook, once.
    EXPECT_EQ(g_updates, static_cast<int>(run.frameTimes.size()));
    ASSERT_EQ(display.presentedAt.size(), run.frameTimes.size()) << "one present per logic frame";

    // Even gaps: any n frames in a row span n x (vsyncs per logic frame), to within one vsync;
    // so never two frames on one vsync and never a vsync skipped that was needed.
    const double ratio = d.hz / d.logicRate;
    const auto& at = display.presentedAt;
    for (std::size_t n = 1; n <= 8; ++n)
        for (std::size_t i = 0; i + n < at.size(); ++i) {
            const double span = static_cast<double>(at[i + n] - at[i]);
            ASSERT_LT(std::fabs(span - static_cast<double>(n) * ratio), 1.0)
                << n << " frames from frame " << i << " span " << span << " vsyncs";
        }

    // The frame time is the real time since the last logic frame: about one slot.
    ASSERT_EQ(g_dts.size(), run.frameTimes.size());
    for (std::size_t i = 1; i < g_dts.size(); ++i) {
        ASSERT_NEAR(g_dts[i], run.frameTimes[i] - run.frameTimes[i - 1], 1e-5) << "frame " << i;
        ASSERT_NEAR(g_dts[i], slot, 2 * d.jitter + 0.0015) << "frame " << i;
    }
    EXPECT_NEAR(e.time(), run.frameTimes.back() - run.frameTimes.front() + g_dts.front(), 1e-4);

    // Never a negative sleep, and never a pass that neither runs a frame nor sleeps (a spin).
    for (double s : display.sleeps) ASSERT_GT(s, 0);
    EXPECT_EQ(run.passes, static_cast<long>(run.frameTimes.size() + display.sleeps.size()));
    EXPECT_LE(display.sleeps.size(), run.frameTimes.size()) << "at most one sleep between two frames";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacingTest,
    ::testing::Values(Display{"display60", 60}, Display{"display60_jitter2ms", 60, 0.002},
                      Display{"display90", 90}, Display{"display120", 120}, Display{"display144", 144},
                      Display{"display120_jitter1ms", 120, 0.001},
                      // A device that takes 20 ms to draw a frame: 30 a second, one per present.
                      Display{"slow30", 60, 0, 0.020, 60, 30},
                      // The splash asks for 300.
                      Display{"target300_display144", 144, 0, 0.001, 300, 60},
                      Display{"target300_display60", 60, 0, 0.001, 300, 60},
                      Display{"target30_display60", 60, 0, 0.001, 30, 30},
                      Display{"target30_display120", 120, 0, 0.001, 30, 30},
                      Display{"target0_display120", 120, 0, 0.001, 0, 60},
                      Display{"targetNegative_display144", 144, 0, 0.001, -1, 60}),
    [](const ::testing::TestParamInfo<Display>& p) { return std::string(p.param.name); });

// A "60 Hz" display is seldom exactly 60: a little slower or faster, every vsync still gets its
// logic frame, for many seconds.
class NearSixtyTest : public FramePacingTest {};

TEST_P(NearSixtyTest, EveryVsyncGetsAFrame) {
    const Display& d = GetParam();
    FakeDisplay display(d);
    LoopRun run = runLoop(e, display, 12.0);
    const auto& at = display.presentedAt;
    ASSERT_GT(at.size(), 700u);
    for (std::size_t i = 1; i < at.size(); ++i) ASSERT_EQ(at[i] - at[i - 1], 1) << "after frame " << i - 1;
    EXPECT_EQ(g_updates, static_cast<int>(run.frameTimes.size()));
}

INSTANTIATE_TEST_SUITE_P(Displays, NearSixtyTest,
                         ::testing::Values(Display{"display59_9", 59.9}, Display{"display60_1", 60.1},
                                           Display{"display60_05_jitter1ms", 60.05, 0.001}),
                         [](const ::testing::TestParamInfo<Display>& p) { return std::string(p.param.name); });

// A scene at rest between changes: the frames that change nothing are neither drawn nor
// presented, logic still runs 60 a second, the loop sleeps between them, and a change after a
// rest shows at the first vsync after its logic frame, as it would had every frame been drawn.
class RestingSceneTest : public FramePacingTest {};

TEST_P(RestingSceneTest, OnlyChangesArePresentedAndEachOnTime) {
    const Display& d = GetParam();
    // The first frames, a tap's answer after a second at rest, a short animation, a single change.
    auto changes = [](long i) { return i < 3 || i == 60 || (i >= 100 && i < 110) || i == 200; };
    FakeDisplay display(d);
    LoopRun run = runLoop(e, display, 4.0, changes);
    ASSERT_GT(run.frameTimes.size(), 230u);

    const double slot = 1.0 / 60;
    int inSecond = 0;
    for (double t : run.frameTimes) inSecond += t >= 1.0 + 0.5 * slot && t < 2.0 + 0.5 * slot;
    EXPECT_EQ(inSecond, 60) << "logic goes on at 60 a second at rest";
    // About a slot each: where the schedule, kept by the clock at rest, meets the display's vsyncs
    // again, one frame may come up to the slack early and the next as much later (the grid holds).
    for (std::size_t i = 1; i < g_dts.size(); ++i) {
        ASSERT_LT(g_dts[i], slot * (1 + FramePacer::kSlack) + 2 * d.jitter + 0.0005) << "frame " << i;
        ASSERT_GT(g_dts[i], slot * (1 - FramePacer::kSlack) - 2 * d.jitter) << "frame " << i;
    }

    std::vector<long> changed;
    for (long i = 0; i < static_cast<long>(run.frameTimes.size()); ++i)
        if (changes(i)) changed.push_back(i);
    ASSERT_EQ(display.presentedAt.size(), changed.size()) << "a present for each change and none else";
    for (std::size_t j = 0; j < changed.size(); ++j) {
        const double began = run.frameTimes[static_cast<std::size_t>(changed[j])];
        const double shown = display.vsync(display.presentedAt[j]);
        // At the first vsync after it is drawn.
        EXPECT_LE(shown - began, 1.0 / d.hz + 2 * d.jitter + d.renderCost + 0.0002) << "frame " << changed[j] << " shown late";
        if (j > 0) {
            EXPECT_GT(display.presentedAt[j], display.presentedAt[j - 1]) << "two frames on one vsync";
        }
    }

    // At rest the loop sleeps once between two frames, never spins.
    for (double s : display.sleeps) ASSERT_GT(s, 0);
    EXPECT_EQ(run.passes, static_cast<long>(run.frameTimes.size() + display.sleeps.size()));
    EXPECT_GE(display.sleeps.size() + 1, run.frameTimes.size() - changed.size());
}

INSTANTIATE_TEST_SUITE_P(Displays, RestingSceneTest,
                         ::testing::Values(Display{"display60", 60}, Display{"display60_jitter2ms", 60, 0.002},
                                           Display{"display120", 120}, Display{"display144", 144},
                                           Display{"display59_9", 59.9}, Display{"display60_1", 60.1}),
                         [](const ::testing::TestParamInfo<Display>& p) { return std::string(p.param.name); });

// --- the pacer on its own -------------------------------------------------------------------

TEST(FramePacerTest, TheFirstFrameIsDueAtOnceAndOneIsTakenPerSlot) {
    FramePacer p;
    EXPECT_EQ(p.sleepFor(5.0, 60), 0);
    FramePacer::Frame f = p.poll(5.0, 60);
    ASSERT_TRUE(f.due);
    EXPECT_DOUBLE_EQ(f.dt, 1.0 / 60);
    EXPECT_FALSE(p.poll(5.0, 60)) << "asked again at the same time";
    EXPECT_FALSE(p.poll(5.01, 60));
    EXPECT_NEAR(p.sleepFor(5.01, 60), 1.0 / 60 - 0.01, 1e-12);
    // A vsync 2 ms early still gets its frame, with the time that really passed.
    f = p.poll(5.0 + 1.0 / 60 - 0.002, 60);
    ASSERT_TRUE(f.due);
    EXPECT_NEAR(f.dt, 1.0 / 60 - 0.002, 1e-12);
    EXPECT_EQ(p.sleepFor(6.0, 60), 0) << "overdue";
}

TEST(FramePacerTest, AStallGivesOneFrameOfAtMostATenthOfASecondAndNoBacklog) {
    FramePacer p;
    ASSERT_TRUE(p.poll(0, 60));
    FramePacer::Frame f = p.poll(2.0, 60);  // the window was dragged for two seconds
    ASSERT_TRUE(f.due);
    EXPECT_DOUBLE_EQ(f.dt, FramePacer::kMaxFrameTime);
    // Then a 120 Hz display: no burst of frames to catch up, 60 in the next second.
    int frames = 0;
    double last = 2.0, shortest = 1;
    for (int k = 1; k <= 120; ++k) {
        const double t = 2.0 + k / 120.0;
        if (p.poll(t, 60)) {
            ++frames;
            shortest = std::min(shortest, t - last);
            last = t;
        }
    }
    EXPECT_EQ(frames, 60);
    EXPECT_GT(shortest, 1.5 / 120);
}

TEST(FramePacerTest, ATargetChangedMidRunTakesEffectFromTheLastFrame) {
    FramePacer p;
    ASSERT_TRUE(p.poll(0, 300));
    EXPECT_NEAR(p.sleepFor(0, 300), 1.0 / 60, 1e-12) << "300 is capped to 60";
    EXPECT_NEAR(p.sleepFor(0, 30), 1.0 / 30, 1e-12);
    EXPECT_FALSE(p.poll(1.0 / 60, 30));
    EXPECT_TRUE(p.poll(1.0 / 60, 60));
    EXPECT_NEAR(FramePacer::interval(10), 0.1, 1e-12);
    EXPECT_NEAR(FramePacer::interval(0), 1.0 / 60, 1e-12);
}
