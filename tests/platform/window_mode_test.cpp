// How the desktop window starts, from the command line and the family's stored choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/window_mode.h"
#include "platform/settings/settings.h"

using namespace eng;

// Rows pin the precedence: --kiosk and --fullscreen beat a stored 1, and --kiosk also beats
// --size; --size, --screenshot, --dump or --frames alone gives a window even with nothing stored;
// --scene leaves the stored choice to decide.
TEST(WindowMode, StartsFullscreenUnlessAWindowWasChosenOrATimedRunAsksForOne) {
    struct Case {
        std::vector<const char*> args;
        int stored;  // "janela" before the run; -1: never written
        bool fullscreen;
    } cases[] = {
        {{}, -1, true},
        {{}, 0, true},
        {{}, 1, false},
        {{}, 7, true},  // only 1 means a window
        {{"--kiosk"}, 1, true},
        {{"--kiosk", "--size", "480x270"}, 1, true},
        {{"--fullscreen"}, 1, true},
        {{"--size", "480x270"}, -1, false},
        {{"--size", "480x270"}, 0, false},
        {{"--screenshot", "a.png"}, -1, false},
        {{"--dump", "-"}, -1, false},
        {{"--frames", "10"}, -1, false},
        {{"--scene", "menu"}, -1, true},
        {{"--scene", "menu"}, 1, false},
    };
    for (const Case& c : cases) {
        // The casts only fit the char** parameter: these are string literals, so writing through
        // argv would be undefined behaviour.
        std::vector<char*> argv = {const_cast<char*>("game")};
        std::string line;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
            line += std::string(" ") + a;
        }
        SCOPED_TRACE("game" + line + ", stored " + std::to_string(c.stored));
        AppOptions o;
        std::string error;
        // A failed parse ends the whole test, while a wrong mode below still lets the later rows
        // run.
        ASSERT_TRUE(parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        Settings settings("");
        // Skipping the write for -1 tests an absent key separately from a stored 0.
        if (c.stored >= 0) settings.setInt(kWindowedKey, c.stored);
        EXPECT_EQ(startsFullscreen(o, settings), c.fullscreen);
    }
}
