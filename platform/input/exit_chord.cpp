#include "platform/input/exit_chord.h"

namespace eng {

void ExitChord::keyDown(SDL_Keycode key, double now) {
    if (down_.insert(key).second) changed(now);
}

void ExitChord::keyUp(SDL_Keycode key, double now) {
    if (down_.erase(key)) changed(now);
}

void ExitChord::releaseAll() {
    down_.clear();
    since_ = -1;
}

bool ExitChord::complete() const {
    bool ctrl = false, alt = false, q = false;
    for (SDL_Keycode k : down_) {
        if (k == SDLK_LCTRL || k == SDLK_RCTRL) ctrl = true;
        else if (k == SDLK_LALT || k == SDLK_RALT) alt = true;
        else if (k == SDLK_q) q = true;
        else return false;  // any other key held: not the parent's chord
    }
    return ctrl && alt && q;
}

// The hold counts from the moment the chord is whole; a second Ctrl or Alt joining or leaving
// while the other stays down does not break it.
void ExitChord::changed(double now) {
    if (!complete()) since_ = -1;
    else if (since_ < 0) since_ = now;
}

bool ExitChord::held(double now) const { return since_ >= 0 && now - since_ >= kHoldSeconds; }

}  // namespace eng
