// The parent's way out of a kiosk run: Ctrl, Alt and Q held together, and no other key, for
// three seconds (either Ctrl, either Alt). A child mashing the keyboard holds other keys too, and
// a quick press is no exit, so neither leaves. Times are the caller's clock, in seconds.
#pragma once

#include <SDL_keycode.h>

#include <set>

namespace eng {

class ExitChord {
public:
    static constexpr double kHoldSeconds = 3.0;

    // Key repeats may come as downs again: they change nothing.
    void keyDown(SDL_Keycode key, double now);
    void keyUp(SDL_Keycode key, double now);
    // The keyboard went elsewhere (focus lost): whatever was held counts as let go.
    void releaseAll();
    // True once the chord has been held, unbroken, for kHoldSeconds.
    bool held(double now) const;

private:
    bool complete() const;
    void changed(double now);

    std::set<SDL_Keycode> down_;
    double since_ = -1;  // when the chord was last made whole; -1 while it is not
};

}  // namespace eng
