/*
 * Runs the game in frame time: it reads the script, builds an engine, loads the start scene, plays
 * the script and any further frames, then writes the files asked for. The script is parsed before
 * the engine exists, so a bad one ends the run with 2 before any scene is loaded. Faults after the
 * start scene has loaded clear one flag, and the run goes on to its end.
 */
#include "platform/app/headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/capture.h"
#include "platform/app/folders.h"
#include "platform/app/script.h"
#include "platform/app/script_runner.h"
#include "platform/scene/engine.h"

namespace eng {

namespace fs = std::filesystem;

std::unique_ptr<Engine> headlessEngine(const AppOptions& o) {
    EngineOptions eo;
    eo.assetDir = o.assetDir;
    eo.settingsDir = settingsFolder(o);
    eo.seed = o.seed;
    eo.virtualAudio = true;
    auto e = std::make_unique<Engine>(eo);
    e->log().setEcho(o.verbose);
    e->setScreenSize(o.width, o.height);
    return e;
}

int runHeadless(const AppOptions& o) {
    // Only the growth from here on counts against this run, whatever was reported earlier.
    const std::size_t errorsBefore = reportedErrorCount();
    std::vector<ScriptCommand> cmds;
    if (!o.script.empty()) {
        std::error_code ec;
        std::ifstream in(o.script, std::ios::binary);
        // Opening a folder as a stream can succeed on some systems, so the path must also be a
        // regular file.
        if (!in || !fs::is_regular_file(o.script, ec)) {
            std::fprintf(stderr, "error: %s: cannot open the script\n", o.script.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> errors;
        if (!parseScript(ss.str(), o.script, cmds, errors)) {
            for (auto& err : errors) std::fprintf(stderr, "error: %s\n", err.c_str());
            return 2;
        }
    }
    std::unique_ptr<Engine> engine = headlessEngine(o);
    Engine& e = *engine;
    std::string start = o.scene.empty() ? kSplashScene : o.scene;
    if (!e.loadSceneNow(start)) {
        std::fprintf(stderr, "error: cannot start: scene \"%s\" does not load (see above)\n", start.c_str());
        return 1;
    }
    bool ok = runScript(e, cmds, o);
    // --frames wins when given, even as 0; otherwise one frame runs without a script and none
    // after one. With a script, --frames 10 adds ten frames once runScript returns.
    long frames = o.frames >= 0 ? o.frames : (o.script.empty() ? 1 : 0);
    for (long i = 0; i < frames; ++i) e.frame(o.dt);
    // The write stands left of `&& ok` so that it still happens after a failed script; the dump
    // likewise.
    if (!o.screenshot.empty()) ok = writeScreenshot(e, nullptr, o.width, o.height, o.screenshot) && ok;
    if (!o.dump.empty()) ok = writeDump(e, o.dump) && ok;
    // Automation must notice an engine error (a scene that failed to load, a behaviour that threw).
    if (std::size_t n = reportedErrorCount() - errorsBefore; n > 0) {
        std::fprintf(stderr, "error: the run reported %zu engine error%s (see above)\n", n, n == 1 ? "" : "s");
        ok = false;
    }
    return ok ? 0 : 1;
}

}  // namespace eng
