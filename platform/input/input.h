// Pointer and touches, from SDL events or from an input script.
//
// Every position taken in is clamped to the screen (0 .. width, 0 .. height of the engine's
// screen size, in pixels from the bottom-left), whether it comes from SDL or from a caller.
//
// Events are queued as they arrive and taken in at the start of a frame. A frame takes in at
// most one down or up of the pointer and of each finger, so a tap that goes down and up
// between two frames still shows a pressed frame and then a released one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/gameobject.h"

union SDL_Event;

namespace eng {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // small, reused from the lowest free one
    Vec2 position{};   // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
    Vec2 deltaPosition{};  // moved since the last frame, pixels
};

class Input {
public:
    explicit Input(Engine& engine);

    // While no real finger is down, a held mouse button is also finger 0 (or the lowest free).
    bool mouseAsTouch = true;

    // Fed before a frame (by the app from SDL, or by the script runner), in screen pixels;
    // clamped to the screen when the frame takes them in.
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp();
    // `key` names the finger as its source does (a script's id, SDL's finger id).
    void touchDown(int key, Vec2 screen);
    void touchMove(int key, Vec2 screen);
    void touchUp(int key);
    // The system took this finger back (a gesture of its own): it ends as canceled, never as a lift.
    void touchCancel(int key);
    // Every finger down is canceled and a held mouse let go (the app lost the screen).
    void cancelAll();
    void handleSdlEvent(const SDL_Event& e);

    // Step 1 and step 4 of the frame.
    void beginFrame();
    void dispatchPointer();

    // The primary pointer: the mouse, or the first finger down while nothing else holds it.
    Vec2 pointerPosition() const { return pointer_; }
    Vec2 pointerWorld() const { return screenToWorld(pointer_); }
    bool pointerHeld() const { return !holder_.nobody(); }
    bool pointerPressed() const { return edge_ == Edge::Pressed; }
    bool pointerReleased() const { return edge_ == Edge::Lifted || edge_ == Edge::Canceled; }
    // On the frame of a release: the press was canceled, not lifted (still an on release, so a
    // dragged toy is let go, but never a click).
    bool pointerCanceled() const { return edge_ == Edge::Canceled; }
    // The object the current (or just released) press began on, if it still exists.
    GameObject* pressedObject() const;
    // On the frame of a release: the pointer came up over the object the press began on
    // (a button's click); never for a canceled press.
    bool releasedOverPressed() const { return releasedOverPressed_; }

    int touchCount() const { return static_cast<int>(fingers_.size()); }
    Touch touch(int index) const;
    const Touch* findTouch(int fingerId) const;

    // Screen pixels to the world plane z = 0, through the main camera (as is, without one).
    static Vec2 screenToWorld(Vec2 screen);

private:
    enum class Kind : uint8_t { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel, Cancel };
    struct Event {
        Kind kind;
        int64_t key;
        Vec2 pos;
    };
    struct Finger {
        int64_t key = 0;
        bool mouse = false;
        Vec2 startPos{};  // where the finger was at the start of this frame
        Touch t;
    };

    // Who holds the primary pointer. It changes only by a press (from nobody to the mouse or a
    // finger) or a release (back to nobody), so whoever took it keeps it until it lets go.
    struct Holder {
        enum class Who : uint8_t { Nobody, Mouse, Finger };
        Who who = Who::Nobody;
        int64_t key = 0;  // the finger's, as its source names it
        bool nobody() const { return who == Who::Nobody; }
        bool mouse() const { return who == Who::Mouse; }
        bool finger(int64_t k) const { return who == Who::Finger && key == k; }
    };
    // What the primary pointer did this frame; at most one of these a frame.
    enum class Edge : uint8_t { None, Pressed, Lifted, Canceled };
    // The left mouse button, and whether it went down or up this frame (at most once a frame).
    enum class Button : uint8_t { Up, Down, WentDown, WentUp };

    void push(Kind k, int64_t key, Vec2 pos);
    // Clamped to 0 .. width, 0 .. height of the engine's screen.
    Vec2 onScreen(Vec2 p) const;
    Finger* liveFinger(int64_t key);
    Finger* mouseFinger();
    bool realFingerDown() const;
    int freeId() const;
    void addFinger(int64_t key, bool mouse, Vec2 pos);
    void moveFinger(Finger& f, Vec2 pos);
    bool mouseIsDown() const { return button_ == Button::Down || button_ == Button::WentDown; }

    // Takes in one event; false if it must wait for the next frame.
    bool take(const Event& queued);
    bool takeMouseDown(Vec2 pos);
    void takeMouseMove(Vec2 pos);
    bool takeMouseUp();
    bool takeFingerDown(int64_t key, Vec2 pos);
    void takeFingerMove(int64_t key, Vec2 pos);
    bool takeFingerEnd(int64_t key, Vec2 pos, bool canceled);
    bool takeScreenLost();
    void press(Holder by, Vec2 pos);
    void release(Edge how);
    void sdlTouch(int kind, int64_t key, float nx, float ny);

    Engine& engine_;
    std::vector<Event> queue_;
    std::vector<Finger> fingers_;

    Vec2 pointer_{};
    Holder holder_;
    Edge edge_ = Edge::None;
    Button button_ = Button::Up;

    Ref<GameObject> pressedObject_;
    bool releasedOverPressed_ = false;
};

}  // namespace eng
