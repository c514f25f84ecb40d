#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace eng {

Input::Input(Engine& engine) : engine_(engine) {
    queue_.reserve(64);
    fingers_.reserve(16);
}

// --- feeding ----------------------------------------------------------------------------------

void Input::push(Kind k, int64_t key, Vec2 pos) { queue_.push_back({k, key, pos}); }

void Input::pointerDown(Vec2 s) { push(Kind::MouseDown, 0, s); }
void Input::pointerMove(Vec2 s) { push(Kind::MouseMove, 0, s); }
void Input::pointerUp() { push(Kind::MouseUp, 0, {}); }
void Input::touchDown(int key, Vec2 s) { push(Kind::TouchDown, key, s); }
void Input::touchMove(int key, Vec2 s) { push(Kind::TouchMove, key, s); }
void Input::touchUp(int key) { push(Kind::TouchUp, key, {std::nanf(""), std::nanf("")}); }
void Input::touchCancel(int key) { push(Kind::TouchCancel, key, {std::nanf(""), std::nanf("")}); }
void Input::cancelAll() { push(Kind::Cancel, 0, {}); }

void Input::sdlTouch(int kind, int64_t key, float nx, float ny) {
    // SDL gives 0..1 from the top-left; the engine counts pixels from the bottom-left.
    Vec2 p{nx * static_cast<float>(engine_.screenWidth()), (1.f - ny) * static_cast<float>(engine_.screenHeight())};
    if (kind == SDL_FINGERDOWN) push(Kind::TouchDown, key, p);
    else if (kind == SDL_FINGERMOTION) push(Kind::TouchMove, key, p);
    else push(Kind::TouchUp, key, p);
}

void Input::handleSdlEvent(const SDL_Event& e) {
    // Window points to drawable pixels (they differ on high-density screens), y flipped.
    auto mousePos = [this](Uint32 windowId, int x, int y) {
        float sx = 1, sy = 1;
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww > 0 && wh > 0) {
                sx = static_cast<float>(engine_.screenWidth()) / static_cast<float>(ww);
                sy = static_cast<float>(engine_.screenHeight()) / static_cast<float>(wh);
            }
        }
        const float h = static_cast<float>(engine_.screenHeight());
        return Vec2{static_cast<float>(x) * sx, h - static_cast<float>(y) * sy};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches would count every tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            push(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, 0,
                 mousePos(e.button.windowID, e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            push(Kind::MouseMove, 0, mousePos(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // touches SDL makes up from the mouse
            sdlTouch(static_cast<int>(e.type), static_cast<int64_t>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            return;
        case SDL_APP_WILLENTERBACKGROUND: cancelAll(); return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
            return;
        default: return;
    }
}

// --- the frame --------------------------------------------------------------------------------

namespace {

bool live(TouchPhase p) { return p != TouchPhase::Ended && p != TouchPhase::Canceled; }

}  // namespace

Input::Finger* Input::liveFinger(int64_t key) {
    for (Finger& f : fingers_)
        if (!f.mouse && f.key == key && live(f.t.phase)) return &f;
    return nullptr;
}

Input::Finger* Input::mouseFinger() {
    for (Finger& f : fingers_)
        if (f.mouse && live(f.t.phase)) return &f;
    return nullptr;
}

bool Input::realFingerDown() const {
    for (const Finger& f : fingers_)
        if (!f.mouse && live(f.t.phase)) return true;
    return false;
}

int Input::freeId() const {
    // A finger listed as ended this frame still holds its id, so ids never repeat in a frame.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Finger& f : fingers_) used = used || f.t.fingerId == id;
        if (!used) return id;
    }
}

void Input::addFinger(int64_t key, bool mouse, Vec2 pos) {
    Finger f;
    f.key = key;
    f.mouse = mouse;
    f.startPos = pos;
    f.t = {freeId(), pos, TouchPhase::Began, {}};
    fingers_.push_back(f);
}

void Input::moveFinger(Finger& f, Vec2 pos) {
    f.t.position = pos;
    f.t.deltaPosition = pos - f.startPos;
    if (f.t.phase == TouchPhase::Stationary || f.t.phase == TouchPhase::Moved)
        f.t.phase = pos == f.startPos ? TouchPhase::Stationary : TouchPhase::Moved;
}

Vec2 Input::onScreen(Vec2 p) const {
    // NaN is a finger lifted without a place (a script's "touch ID up"): it stays NaN.
    const float w = static_cast<float>(engine_.screenWidth()), h = static_cast<float>(engine_.screenHeight());
    if (p.x < 0) p.x = 0;
    else if (p.x > w) p.x = w;
    if (p.y < 0) p.y = 0;
    else if (p.y > h) p.y = h;
    return p;
}

bool Input::take(const Event& queued) {
    // One rule for every source: a mouse held outside the window, a finger off the edge or a
    // script's point beyond it all end on the screen's edge, where a dragged toy stays in sight.
    // Clamped as taken in, so the screen size is the one of this frame, after any resize.
    const Vec2 pos = onScreen(queued.pos);
    switch (queued.kind) {
        case Kind::MouseDown: return takeMouseDown(pos);
        case Kind::MouseMove: takeMouseMove(pos); return true;
        case Kind::MouseUp: return takeMouseUp();
        case Kind::TouchDown: return takeFingerDown(queued.key, pos);
        case Kind::TouchMove: takeFingerMove(queued.key, pos); return true;
        case Kind::TouchUp: return takeFingerEnd(queued.key, pos, false);
        case Kind::TouchCancel: return takeFingerEnd(queued.key, pos, true);
        case Kind::Cancel: return takeScreenLost();
    }
    return true;
}

// --- who holds the pointer --------------------------------------------------------------------
// Each frame takes in at most one press or release of the pointer, one change of the mouse
// button and one of each finger; an event that would make a second waits for the next frame.

void Input::press(Holder by, Vec2 pos) {
    holder_ = by;
    edge_ = Edge::Pressed;
    pointer_ = pos;
}

void Input::release(Edge how) {
    holder_ = Holder{};
    edge_ = how;
}

bool Input::takeMouseDown(Vec2 pos) {
    if (mouseIsDown()) return true;
    const bool grabs = holder_.nobody();
    if (button_ == Button::WentUp || (grabs && edge_ != Edge::None)) return false;
    button_ = Button::WentDown;
    if (grabs) press({Holder::Who::Mouse}, pos);
    // Also a finger, so the many-finger games play with a mouse, but only while no real one is down.
    if (mouseAsTouch && !realFingerDown()) addFinger(0, true, pos);
    return true;
}

void Input::takeMouseMove(Vec2 pos) {
    // With nobody holding it, the pointer still follows the mouse (a hover).
    if (holder_.nobody() || holder_.mouse()) pointer_ = pos;
    if (Finger* f = mouseFinger()) moveFinger(*f, pos);
}

bool Input::takeMouseUp() {
    if (!mouseIsDown()) return true;
    // Went down this frame: its press (and its finger's began phase) shows first.
    if (button_ == Button::WentDown) return false;
    button_ = Button::WentUp;
    if (holder_.mouse()) release(Edge::Lifted);
    if (Finger* f = mouseFinger()) f->t.phase = TouchPhase::Ended;
    return true;
}

bool Input::takeFingerDown(int64_t key, Vec2 pos) {
    if (liveFinger(key)) {  // a repeated down is a move
        takeFingerMove(key, pos);
        return true;
    }
    const bool grabs = holder_.nobody();
    if (grabs && edge_ != Edge::None) return false;
    addFinger(key, false, pos);
    if (grabs) press({Holder::Who::Finger, key}, pos);
    return true;
}

void Input::takeFingerMove(int64_t key, Vec2 pos) {
    Finger* f = liveFinger(key);
    if (!f) return;
    moveFinger(*f, pos);
    if (holder_.finger(key)) pointer_ = pos;
}

bool Input::takeFingerEnd(int64_t key, Vec2 pos, bool canceled) {
    Finger* f = liveFinger(key);
    if (!f) return true;
    // A finger that came down this frame shows its began phase (and its press) first.
    if (f->t.phase == TouchPhase::Began) return false;
    // SDL says where the finger lifted; a script's "touch ID up" does not (NaN).
    if (std::isfinite(pos.x) && std::isfinite(pos.y)) takeFingerMove(key, pos);
    f->t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (holder_.finger(key)) release(canceled ? Edge::Canceled : Edge::Lifted);
    return true;
}

bool Input::takeScreenLost() {
    // Whatever changed this frame shows first, and so does every finger that just landed.
    if (edge_ != Edge::None || button_ == Button::WentDown || button_ == Button::WentUp) return false;
    for (const Finger& f : fingers_)
        if (f.t.phase == TouchPhase::Began) return false;
    for (Finger& f : fingers_)
        if (f.t.phase != TouchPhase::Ended) f.t.phase = TouchPhase::Canceled;
    if (mouseIsDown()) button_ = Button::WentUp;
    if (!holder_.nobody()) release(Edge::Canceled);
    return true;
}

void Input::beginFrame() {
    // Ended and canceled fingers were listed for one frame; the rest start out stationary.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !live(f.t.phase); }),
                   fingers_.end());
    // A screen that shrank keeps what is held on it.
    pointer_ = onScreen(pointer_);
    for (Finger& f : fingers_) {
        f.t.position = onScreen(f.t.position);
        f.t.phase = TouchPhase::Stationary;
        f.t.deltaPosition = {};
        f.startPos = f.t.position;
    }
    edge_ = Edge::None;
    if (button_ == Button::WentDown) button_ = Button::Down;
    else if (button_ == Button::WentUp) button_ = Button::Up;
    std::size_t taken = 0;
    while (taken < queue_.size() && take(queue_[taken])) ++taken;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
}

GameObject* Input::pressedObject() const { return pressedObject_.get(); }

void Input::dispatchPointer() {
    releasedOverPressed_ = false;
    if (!pointerHeld() && !pointerReleased()) pressedObject_.reset();
    // Deactivated or destroyed during the press: nothing more, even if it comes back.
    if (GameObject* go = pressedObject_.get(); go && (!go->activeInHierarchy() || go->markedForDestroy()))
        pressedObject_.reset();
    if (pointerPressed()) {
        // Whatever lies on top takes the press, even without a behaviour that uses it.
        GameObject* go = engine_.physics().pick(pointerWorld());
        pressedObject_ = go;
        if (go) engine_.forEachBehaviour(*go, "on press", [](Behaviour& b) { b.onPress(); });
    } else if (pointerHeld()) {
        if (GameObject* go = pressedObject_.get())
            engine_.forEachBehaviour(*go, "on drag", [](Behaviour& b) { b.onDrag(); });
    }
    if (pointerReleased()) {
        if (GameObject* go = pressedObject_.get()) {
            // A canceled press was never lifted: no click, wherever it was.
            releasedOverPressed_ = !pointerCanceled() && engine_.physics().pick(pointerWorld()) == go;
            engine_.forEachBehaviour(*go, "on release", [](Behaviour& b) { b.onRelease(); });
        }
    }
}

// --- queries ----------------------------------------------------------------------------------

Touch Input::touch(int index) const { return fingers_.at(static_cast<std::size_t>(index)).t; }

const Touch* Input::findTouch(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.t.fingerId == fingerId) return &f.t;
    return nullptr;
}

Vec2 Input::screenToWorld(Vec2 s) {
    Camera* cam = Camera::main();
    if (!cam) return s;
    // Two points along the ray through the pixel, then where it meets z = 0.
    Vec3 a = cam->screenToWorld({s.x, s.y, 0});
    Vec3 b = cam->screenToWorld({s.x, s.y, 1});
    Vec3 d = b - a;
    if (std::fabs(d.z) < 1e-9f) return {a.x, a.y};
    float t = -a.z / d.z;
    Vec3 p = a + d * t;
    return {p.x, p.y};
}

}  // namespace eng
