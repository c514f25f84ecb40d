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

Input::Finger* Input::liveFinger(int64_t key, bool mouse) {
    for (Finger& f : fingers_)
        if (f.mouse == mouse && (mouse || f.key == key) && f.t.phase != TouchPhase::Ended &&
            f.t.phase != TouchPhase::Canceled)
            return &f;
    return nullptr;
}

bool Input::realFingerDown() const {
    for (const Finger& f : fingers_)
        if (!f.mouse && f.t.phase != TouchPhase::Ended && f.t.phase != TouchPhase::Canceled) return true;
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
    Event e = queued;
    e.pos = onScreen(e.pos);
    switch (e.kind) {
        case Kind::MouseDown: {
            if (mouseDown_) return true;
            const bool grabs = !primaryHeld_;
            if (mouseChanged_ || (grabs && primaryChanged_)) return false;
            mouseDown_ = true;
            mouseChanged_ = true;
            if (grabs) {
                primaryHeld_ = true;
                primaryIsMouse_ = true;
                primaryChanged_ = true;
                pressed_ = true;
                pointer_ = e.pos;
            }
            if (mouseAsTouch && !realFingerDown() && !liveFinger(0, true)) {
                Finger f;
                f.mouse = true;
                f.startPos = e.pos;
                f.t = {freeId(), e.pos, TouchPhase::Began, {}};
                fingers_.push_back(f);
            }
            return true;
        }
        case Kind::MouseMove:
            if (!primaryHeld_ || primaryIsMouse_) pointer_ = e.pos;
            if (Finger* f = liveFinger(0, true)) moveFinger(*f, e.pos);
            return true;
        case Kind::MouseUp: {
            if (!mouseDown_) return true;
            const bool lets = primaryHeld_ && primaryIsMouse_;
            Finger* f = liveFinger(0, true);
            if (mouseChanged_ || (lets && primaryChanged_) || (f && f->t.phase == TouchPhase::Began)) return false;
            mouseDown_ = false;
            mouseChanged_ = true;
            if (lets) {
                primaryHeld_ = false;
                primaryChanged_ = true;
                released_ = true;
            }
            if (f) f->t.phase = TouchPhase::Ended;
            return true;
        }
        case Kind::TouchDown: {
            if (Finger* f = liveFinger(e.key, false)) {  // a repeated down is a move
                moveFinger(*f, e.pos);
                if (primaryHeld_ && !primaryIsMouse_ && primaryKey_ == e.key) pointer_ = e.pos;
                return true;
            }
            const bool grabs = !primaryHeld_;
            if (grabs && primaryChanged_) return false;
            Finger f;
            f.key = e.key;
            f.startPos = e.pos;
            f.t = {freeId(), e.pos, TouchPhase::Began, {}};
            fingers_.push_back(f);
            if (grabs) {
                primaryHeld_ = true;
                primaryIsMouse_ = false;
                primaryKey_ = e.key;
                primaryChanged_ = true;
                pressed_ = true;
                pointer_ = e.pos;
            }
            return true;
        }
        case Kind::TouchMove:
            if (Finger* f = liveFinger(e.key, false)) {
                moveFinger(*f, e.pos);
                if (primaryHeld_ && !primaryIsMouse_ && primaryKey_ == e.key) pointer_ = e.pos;
            }
            return true;
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            Finger* f = liveFinger(e.key, false);
            if (!f) return true;
            const bool lets = primaryHeld_ && !primaryIsMouse_ && primaryKey_ == e.key;
            // A finger that came down this frame shows its began phase first.
            if (f->t.phase == TouchPhase::Began || (lets && primaryChanged_)) return false;
            // SDL says where the finger lifted; a script's "touch ID up" does not (NaN).
            if (std::isfinite(e.pos.x) && std::isfinite(e.pos.y)) {
                moveFinger(*f, e.pos);
                if (lets) pointer_ = e.pos;
            }
            const bool cancel = e.kind == Kind::TouchCancel;
            f->t.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            if (lets) {
                primaryHeld_ = false;
                primaryChanged_ = true;
                released_ = true;
                canceled_ = cancel;
            }
            return true;
        }
        case Kind::Cancel: {
            if (primaryChanged_ || mouseChanged_) return false;
            // A finger that landed this frame shows its began phase first.
            for (const Finger& f : fingers_)
                if (f.t.phase == TouchPhase::Began) return false;
            for (Finger& f : fingers_)
                if (f.t.phase != TouchPhase::Ended) f.t.phase = TouchPhase::Canceled;
            if (mouseDown_) {
                mouseDown_ = false;
                mouseChanged_ = true;
            }
            if (primaryHeld_) {
                primaryHeld_ = false;
                primaryChanged_ = true;
                released_ = true;
                canceled_ = true;
            }
            return true;
        }
    }
    return true;
}

void Input::beginFrame() {
    // Ended and canceled fingers were listed for one frame; the rest start out stationary.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) {
                                      return f.t.phase == TouchPhase::Ended || f.t.phase == TouchPhase::Canceled;
                                  }),
                   fingers_.end());
    // A screen that shrank keeps what is held on it.
    pointer_ = onScreen(pointer_);
    for (Finger& f : fingers_) {
        f.t.position = onScreen(f.t.position);
        f.t.phase = TouchPhase::Stationary;
        f.t.deltaPosition = {};
        f.startPos = f.t.position;
    }
    pressed_ = released_ = canceled_ = false;
    mouseChanged_ = primaryChanged_ = false;
    std::size_t taken = 0;
    while (taken < queue_.size() && take(queue_[taken])) ++taken;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
    held_ = primaryHeld_;
}

GameObject* Input::pressedObject() const { return pressedObject_.get(); }

void Input::dispatchPointer() {
    releasedOverPressed_ = false;
    if (!held_ && !released_) pressedObject_.reset();
    // Deactivated or destroyed during the press: nothing more, even if it comes back.
    if (GameObject* go = pressedObject_.get(); go && (!go->activeInHierarchy() || go->markedForDestroy()))
        pressedObject_.reset();
    if (pressed_) {
        // Whatever lies on top takes the press, even without a behaviour that uses it.
        GameObject* go = engine_.physics().pick(pointerWorld());
        pressedObject_ = go;
        if (go) engine_.forEachBehaviour(*go, "on press", [](Behaviour& b) { b.onPress(); });
    } else if (held_) {
        if (GameObject* go = pressedObject_.get())
            engine_.forEachBehaviour(*go, "on drag", [](Behaviour& b) { b.onDrag(); });
    }
    if (released_) {
        if (GameObject* go = pressedObject_.get()) {
            // A canceled press was never lifted: no click, wherever it was.
            releasedOverPressed_ = !canceled_ && engine_.physics().pick(pointerWorld()) == go;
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
