// The command line: the options' help text and their reading into AppOptions.
#include <string>
#include <string_view>

#include "platform/app/app.h"
#include "platform/core/parse.h"

namespace eng {

// main() compares the parser's error with this text to tell a plain --help, printed on stdout with
// exit 0, from a fault, printed on stderr with exit 2. The text must therefore be the same on each
// call, and --help must return it with nothing added.
std::string usage() {
    return "usage: toybox-game [options]\n"
           "  --scene NAME        start in this scene instead of the splash scene\n"
           "  --headless          no window, no sound card: fixed frame time, seeded random\n"
           "  --frames N          run N frames, then stop\n"
           "  --dt SECONDS        frame time of a headless run, 0.0001 to 1 (default 1/60)\n"
           "  --seed N            seed of the random generator\n"
           "  --script FILE       run an input script (headless)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --dump FILE         write the state dump of the last frame (\"-\": standard output)\n"
           "  --settings DIR      folder of the settings store\n"
           "  --assets DIR        content folder (default: assets/ next to the binary, else ../share/toybox)\n"
           "  --size WxH          window or headless screen size in pixels (default 1280x720)\n"
           "  --fullscreen        start fullscreen (F11 toggles)\n"
           "  --kiosk             fullscreen for a child playing alone: the window's close, Alt+F4, Ctrl+Q\n"
           "                      and F11 do nothing; hold Ctrl+Alt+Q for three seconds to leave\n"
           "  --monkey SECONDS    play every scene (or --scene) at random for SECONDS of game time each,\n"
           "                      writing the input script monkey-SEED.txt; --fingers N (1..10, default 5);\n"
           "                      --dump FILE writes the state it ends in, as a replay of the script ends\n"
           "  --check             validate every scene and template, list every error\n"
           "  --bench             time every scene: load, frame, rendered frame, memory\n"
           "  --verbose           echo the debug log, and each press's sound buffer, on standard output\n"
           "  --version           print the version and exit\n";
}

// The build gives the version of the package (the newest release of the desktop metadata).
std::string versionLine() { return std::string("toybox-game ") + GAME_VERSION + "\n"; }

// Walks argv once from index 1, past the program name, and writes into `o` as it goes. Fields
// whose option is absent keep the value they came with, a repeated option overwrites the earlier
// one, and after a fault `o` may be half filled. Combinations are not judged here: --check with
// --bench is accepted, and runApp's order picks the check.
bool parseCommandLine(int argc, char** argv, AppOptions& o, std::string& error) {
    // Takes the argument after argv[i] and leaves `i` on it, so the loop's own ++i moves on to the
    // next option. The value is taken whatever it looks like: `--scene --headless` names a scene
    // "--headless" and does not set headless.
    auto need = [&](int& i, std::string& v) {
        if (i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value\n" + usage();
            return false;
        }
        v = argv[++i];
        return true;
    };
    auto num = [&](const std::string& flag, const std::string& v, double& out) {
        if (parseNumber(v, out)) return true;
        error = flag + ": not a number: \"" + v + "\"\n" + usage();
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], v;
        double d = 0;
        if (a == "--scene") {
            if (!need(i, o.scene)) return false;
            // Refused because an empty `scene` stands for no choice, which would quietly start the
            // splash scene.
            if (o.scene.empty()) { error = "--scene: needs a scene name"; return false; }
        }
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            long long n = 0;
            if (!need(i, v)) return false;
            // 0 is a real choice, unlike the default -1: a headless run then adds no frame of its
            // own. The upper bound fits a 32-bit long, so the cast below keeps the value.
            if (!parseWhole(v, 0, 1'000'000'000, n)) {
                error = "--frames: expected a whole number from 0, got \"" + v + "\"";
                return false;
            }
            o.frames = static_cast<long>(n);
        } else if (a == "--dt") {
            if (!need(i, v) || !num(a, v, d)) return false;
            // A step too small to move the clock would make a "seconds" line run for ever.
            if (!(d >= kMinDt && d <= 1)) { error = "--dt: must be from 0.0001 to 1 second"; return false; }
            o.dt = d;
        } else if (a == "--seed") {
            if (!need(i, v)) return false;
            if (!parseUnsigned(v, o.seed)) { error = "--seed: a whole number from 0, got \"" + v + "\""; return false; }
            // Kept apart from the value, since --seed 1 gives the same number as the default.
            o.seedGiven = true;
        } else if (a == "--script") { if (!need(i, o.script)) return false; }
        else if (a == "--screenshot") { if (!need(i, o.screenshot)) return false; }
        else if (a == "--dump") { if (!need(i, o.dump)) return false; }
        else if (a == "--settings") { if (!need(i, o.settingsDir)) return false; }
        else if (a == "--assets") { if (!need(i, o.assetDir)) return false; }
        else if (a == "--size") {
            if (!need(i, v)) return false;
            long long w = 0, h = 0;
            std::size_t x = v.find('x');
            // For 1280x720 the x is at index 4: the width is read from "1280" and the height from
            // "720". The npos test comes first, so substr(x + 1) runs only once an x was found.
            if (x == std::string::npos || !parseWhole(std::string_view(v).substr(0, x), 64, 16384, w) ||
                !parseWhole(std::string_view(v).substr(x + 1), 64, 16384, h)) {
                error = "--size: expected WIDTHxHEIGHT from 64 to 16384 each, e.g. 1280x720, got \"" + v + "\"";
                return false;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--kiosk") o.kiosk = true;
        else if (a == "--monkey") {
            if (!need(i, v) || !num(a, v, d)) return false;
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // too. 0 is refused because it means no random play.
            if (!(d > 0 && d <= 1e6)) { error = "--monkey: seconds from more than 0 to 1000000"; return false; }
            o.monkey = d;
            // Random play needs no window, and main() looks at this flag to choose the dummy video
            // driver and start no SDL subsystem. runApp tests `monkey` before `headless`, so it is
            // still a monkey run.
            o.headless = true;
        } else if (a == "--fingers") {
            long long n = 0;
            if (!need(i, v)) return false;
            if (!parseWhole(v, 1, 10, n)) { error = "--fingers: a whole number from 1 to 10, got \"" + v + "\""; return false; }
            o.fingers = static_cast<int>(n);
        }
        else if (a == "--check") o.check = true;
        else if (a == "--bench") o.bench = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") { error = usage(); return false; }
        else if (a == "--version") {
            // Arguments after --version are not read, so a fault in them goes unreported; one
            // before it has already returned false.
            o.version = true;
            return true;
        }
        else {
            error = "unknown option \"" + a + "\"\n" + usage();
            return false;
        }
    }
    return true;
}

}  // namespace eng
