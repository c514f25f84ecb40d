// The parent's exit chord, on a fake clock: what leaves a kiosk run and what a child's hands
// on the keyboard never do.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "platform/input/exit_chord.h"

using namespace eng;

namespace {

// Replays scripted keyboard histories against ExitChord, with the time passed in as plain seconds
// so nothing waits. Each case is a named list of events, and the loop at the end turns Down and Up
// into key calls, FocusLost into releaseAll() and Check into a comparison with held(). Events run
// in the order they are listed, and nothing sorts them by time. All cases share one rule: held()
// turns true once Ctrl, Alt and Q, with no other key down, have been held for three seconds.
enum class Act { Down, Up, FocusLost, Check };

struct Event {
    // Seconds on the fake clock. For FocusLost it only tells the reader when, since releaseAll()
    // takes no time.
    double at;
    Act act;
    // Read only for Down and Up; the other acts leave it at the default.
    SDL_Keycode key = SDLK_UNKNOWN;
    bool leaves = false;  // for Check: what held() must say at that moment
};

Event down(double at, SDL_Keycode k) { return {at, Act::Down, k}; }
Event up(double at, SDL_Keycode k) { return {at, Act::Up, k}; }
Event lost(double at) { return {at, Act::FocusLost}; }
Event leaves(double at) { return {at, Act::Check, SDLK_UNKNOWN, true}; }
Event stays(double at) { return {at, Act::Check, SDLK_UNKNOWN, false}; }

struct Case {
    const char* name;
    std::vector<Event> events;
};

// The checks sit close to the edge, and exactly three seconds already counts. With Q at 0, Alt at
// 1 and Ctrl at 2, the hold starts at 2: 4.9 is 2.9 s in and stays, 5 is 3 s in and leaves. After
// a lost focus, Q pressed again at 2 is not enough, because Ctrl and Alt were forgotten too; only
// the full chord at 101 leaves, at 104.
const Case kCases[] = {
    {"Ctrl, Alt and Q held three seconds leave",
     {down(0, SDLK_LCTRL), down(0.1, SDLK_LALT), down(0.2, SDLK_q), stays(3.19), leaves(3.2), leaves(60)}},
    {"the right-hand Ctrl and Alt count as well",
     {down(0, SDLK_RCTRL), down(0, SDLK_RALT), down(0, SDLK_q), stays(2.99), leaves(3)}},
    {"one Ctrl of each side mixed with the other Alt",
     {down(0, SDLK_LCTRL), down(0, SDLK_RALT), down(0, SDLK_q), leaves(3)}},
    {"pressed in any order: the hold counts from the last key",
     {down(0, SDLK_q), down(1, SDLK_LALT), down(2, SDLK_LCTRL), stays(4.9), leaves(5)}},
    {"let go at 2.9 seconds does not leave",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), up(2.9, SDLK_q), stays(3), stays(30)}},
    {"let go and pressed again starts the count again",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), up(2, SDLK_LALT), down(2.5, SDLK_LALT),
      stays(3), stays(5.4), leaves(5.5)}},
    {"key repeats while held do not start the count again",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), down(1, SDLK_q), down(2, SDLK_q),
      down(2.5, SDLK_LCTRL), leaves(3)}},
    {"the other Ctrl taking over before the first is let go keeps the chord",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), down(1, SDLK_RCTRL), up(1.5, SDLK_LCTRL),
      leaves(3)}},
    {"Q alone does not leave", {down(0, SDLK_q), stays(3), stays(100)}},
    {"Ctrl+Q does not leave", {down(0, SDLK_LCTRL), down(0, SDLK_q), stays(100)}},
    {"Alt+Q does not leave", {down(0, SDLK_LALT), down(0, SDLK_q), stays(100)}},
    {"Ctrl+Alt without Q does not leave", {down(0, SDLK_LCTRL), down(0, SDLK_RALT), stays(100)}},
    {"Alt+F4 does not leave", {down(0, SDLK_LALT), down(0, SDLK_F4), stays(100)}},
    {"keys mashed with the chord do not leave",
     {down(0, SDLK_a), down(0, SDLK_LCTRL), down(0, SDLK_s), down(0, SDLK_LALT), down(0, SDLK_q), down(0, SDLK_w),
      stays(3), stays(100)}},
    {"Shift with the chord is not the chord",
     {down(0, SDLK_LSHIFT), down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), stays(100)}},
    {"another key pressed during the hold breaks it; the count starts again once it is let go",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), down(1, SDLK_x), stays(3), up(1.5, SDLK_x),
      stays(4.4), leaves(4.5)}},
    {"the keyboard lost to another window ends the hold",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), lost(2), stays(3), stays(100)}},
    {"after the focus comes back the chord must be pressed again",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), lost(1), down(2, SDLK_q), stays(100),
      down(101, SDLK_LCTRL), down(101, SDLK_LALT), down(101, SDLK_q), stays(103.9), leaves(104)}},
    {"a key let go that was never seen pressed changes nothing",
     {down(0, SDLK_LCTRL), down(0, SDLK_LALT), down(0, SDLK_q), up(1, SDLK_z), leaves(3)}},
};

}  // namespace

TEST(ExitChord, LeavesOnlyWhenCtrlAltQAloneAreHeldThreeSeconds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new chord for each case, since many cases end with keys still down that would
        // otherwise count in the next one.
        ExitChord chord;
        EXPECT_FALSE(chord.held(0));
        for (const Event& e : c.events) {
            switch (e.act) {
                case Act::Down: chord.keyDown(e.key, e.at); break;
                case Act::Up: chord.keyUp(e.key, e.at); break;
                case Act::FocusLost: chord.releaseAll(); break;
                // The time is printed because a case may check several moments under the same
                // name.
                case Act::Check: EXPECT_EQ(chord.held(e.at), e.leaves) << "at " << e.at << " s"; break;
            }
        }
    }
}
