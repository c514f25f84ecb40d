// The behaviour base: the hooks a game class overrides, and its timed routines.
#pragma once

#include <coroutine>
#include <exception>
#include <string>

#include "platform/scene/gameobject.h"

namespace eng {

class Collider2D;
struct Collision2D;
class Behaviour;

// A timed routine: a coroutine that waits seconds of frame time between its steps.
//
//     eng::Routine resetar() { co_await eng::waitFor(2.0); ... }
//     startRoutine(resetar());
//
// It runs at once up to its first wait, then resumes at the frame's routine step. It ends with
// its object (destroyed or deactivated) or its scene.
class Routine {
public:
    struct promise_type {
        double wakeAt = 0;
        uint64_t wakeFrame = 0;
        bool running = false;  // on the stack now: never destroyed from inside, only cut off
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// co_await waitFor(s): resume in the first frame at which s seconds of frame time have passed,
// never in the frame that waits (waitFor(0) is "next frame").
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline Wait waitFor(double seconds) { return Wait{seconds}; }
inline Wait nextFrame() { return Wait{0}; }

using RoutineId = uint64_t;

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = this; }
    // Hooks, as the game's classes know them.
    virtual void awake() {}        // on creation
    virtual void start() {}        // before the first every-frame hook
    virtual void update() {}       // every frame
    virtual void lateUpdate() {}   // after every frame
    virtual void fixedUpdate() {}  // every physics step
    virtual void onPress() {}
    virtual void onDrag() {}
    virtual void onRelease() {}
    virtual void onOverlapBegin(Collider2D& other) {}
    virtual void onOverlap(Collider2D& other) {}
    virtual void onOverlapEnd(Collider2D& other) {}
    virtual void onContactBegin(const Collision2D& c) {}
    virtual void onContact(const Collision2D& c) {}
    virtual void onContactEnd(const Collision2D& c) {}

    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    bool started() const { return started_; }
    Engine& engine() const { return *gameObject().engine(); }
    template <class T> T* getComponent() const { return gameObject().getComponent<T>(); }

private:
    friend class Engine;
    friend class GameObject;
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace eng
