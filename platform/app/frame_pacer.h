// Logic frames at most 60 a second on any display, and the window loop step that uses them.
//
// The games' rules are per frame, tuned for 60 Hz, so a 90, 120 or 144 Hz screen must not run
// them faster. Presentation still follows the display (vsync); logic frames are spread over the
// vsyncs on a fixed 1/60 s schedule, so that on 120 Hz every second vsync gets one and on 144 Hz
// every second or third. The pacer knows nothing of SDL: the clock is whatever the caller passes.
#pragma once

#include <functional>

namespace eng {

class Engine;

class FramePacer {
public:
    static constexpr int kMaxRate = 60;            // logic frames a second, at most
    static constexpr double kMaxFrameTime = 0.1;  // a stall must not fling everything off screen
    // A frame is due this early before its slot: a vsync a little early (jitter) still gets its
    // frame, and one a whole vsync early (120 Hz) does not.
    static constexpr double kSlack = 0.25;  // of the interval
    // How far a frame taken early may pull the schedule along, as a share of the interval: enough
    // to follow a display up to 0.25 % faster than 60 Hz, too little to raise the rate on others.
    static constexpr double kDrift = 0.0025;

    // Seconds between logic frames for a target frame rate: 1/60, or longer for a target below 60
    // (0 or negative: no target of its own).
    static double interval(int targetFps);

    struct Frame {
        bool due = false;
        double dt = 0;  // real time since the previous logic frame, clamped to kMaxFrameTime
        explicit operator bool() const { return due; }
    };
    // Is a logic frame due at time `now` (seconds, any monotonic clock)? If so, it is counted as
    // taken: ask once per frame that is then run. The first one is due at once, with one interval.
    Frame poll(double now, int targetFps);
    // How long the loop may sleep from `now`: until the next logic frame's slot; never negative,
    // 0 when one is due already.
    double sleepFor(double now, int targetFps) const;

private:
    double dueAt(int targetFps) const;

    bool started_ = false;
    double slot_ = 0;  // when the last logic frame was scheduled
    double last_ = 0;  // when the last logic frame was actually taken
};

// What the window loop does to the outside world, passed in so that tests can run the loop on a
// fake clock and a fake display.
struct FrameLoopIO {
    std::function<double()> now;            // seconds, monotonic
    std::function<void(double)> sleep;      // seconds; the app sleeps (SDL_Delay), never spins
    // Draws the frame just run; false when it would show what the screen shows already (a scene
    // at rest), and then there is nothing to present.
    std::function<bool()> render;
    std::function<void()> present;          // shows it; with vsync, blocks until the display takes it
    // Work ahead for a frame that presented nothing (a scene at rest), which has the rest of its
    // interval to spare; may be empty.
    std::function<void()> idle;
};

// One pass of the window loop after its events are read: a logic frame if one is due (run, then
// drawn and presented if it changed anything, else followed by the work ahead), else a sleep
// until about then. A frame that presents nothing does not wait for the display, so the next
// pass sleeps until the next logic frame's slot. True if a logic frame ran.
bool frameLoopStep(Engine& engine, FramePacer& pacer, const FrameLoopIO& io);

}  // namespace eng
