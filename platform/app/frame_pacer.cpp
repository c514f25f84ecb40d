#include "platform/app/frame_pacer.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace eng {

double FramePacer::interval(int targetFps) {
    const int rate = targetFps > 0 ? std::min(targetFps, kMaxRate) : kMaxRate;
    return 1.0 / rate;
}

double FramePacer::dueAt(int targetFps) const { return slot_ + interval(targetFps) * (1.0 - kSlack); }

FramePacer::Frame FramePacer::poll(double now, int targetFps) {
    const double step = interval(targetFps);
    if (!started_) {
        started_ = true;
        slot_ = last_ = now;
        return {true, std::min(step, kMaxFrameTime)};
    }
    if (now < dueAt(targetFps)) return {};
    const double dt = std::clamp(now - last_, 0.0, kMaxFrameTime);
    // Slots stay on a fixed grid, so the average is exactly the rate whatever the vsyncs' jitter;
    // a frame later than the slack (a slow device, a stall) starts the grid again from now, so
    // there is never a backlog of frames to run back to back afterwards.
    slot_ += step;
    // A display a little faster than 60 Hz hands over each frame a little before its slot; the
    // grid drifts along by a hair, or every few seconds one vsync would pass without a frame.
    if (now < slot_) slot_ -= std::min(slot_ - now, step * kDrift);
    if (now > slot_ + step * kSlack) slot_ = now;
    last_ = now;
    return {true, dt};
}

double FramePacer::sleepFor(double now, int targetFps) const {
    if (!started_ || now >= dueAt(targetFps)) return 0;
    // Until the slot itself, not its early edge: frames woken by the clock keep the grid's even
    // spacing, and SDL_Delay's lateness only delays them a little.
    return std::max(0.0, slot_ + interval(targetFps) - now);
}

bool frameLoopStep(Engine& engine, FramePacer& pacer, const FrameLoopIO& io) {
    const double now = io.now();
    const int fps = engine.targetFrameRate();
    if (FramePacer::Frame f = pacer.poll(now, fps)) {
        engine.frame(f.dt);
        if (io.render()) io.present();
        else if (io.idle) io.idle();
        return true;
    }
    // Nothing to show until the next logic frame: the display keeps the last picture.
    io.sleep(pacer.sleepFor(now, fps));
    return false;
}

}  // namespace eng
