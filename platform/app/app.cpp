#include "platform/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/app/bench.h"
#include "platform/app/dump.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/monkey.h"
#include "platform/app/script.h"
#include "platform/assets/assets.h"
#include "platform/core/parse.h"
#include "platform/core/random.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"

namespace eng {

namespace fs = std::filesystem;

std::string usage() {
    return "usage: game [options]\n"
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
           "  --monkey SECONDS    play every scene (or --scene) at random for SECONDS of game time each,\n"
           "                      writing the input script monkey-SEED.txt; --fingers N (1..10, default 5);\n"
           "                      --dump FILE writes the state it ends in, as a replay of the script ends\n"
           "  --check             validate every scene and template, list every error\n"
           "  --bench             time every scene: load, frame, rendered frame, memory\n"
           "  --verbose           echo the debug log on standard output\n";
}

bool parseCommandLine(int argc, char** argv, AppOptions& o, std::string& error) {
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
            if (o.scene.empty()) { error = "--scene: needs a scene name"; return false; }
        }
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            long long n = 0;
            if (!need(i, v)) return false;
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
            if (x == std::string::npos || !parseWhole(std::string_view(v).substr(0, x), 64, 16384, w) ||
                !parseWhole(std::string_view(v).substr(x + 1), 64, 16384, h)) {
                error = "--size: expected WIDTHxHEIGHT from 64 to 16384 each, e.g. 1280x720, got \"" + v + "\"";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--monkey") {
            if (!need(i, v) || !num(a, v, d)) return false;
            if (!(d > 0 && d <= 1e6)) { error = "--monkey: seconds from more than 0 to 1000000"; return false; }
            o.monkey = d;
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
        else {
            error = "unknown option \"" + a + "\"\n" + usage();
            return false;
        }
    }
    return true;
}

std::string assetDirFor(const std::string& exeDir) {
    fs::path dir(exeDir);
    fs::path beside = dir / "assets";
    fs::path installed = (dir / ".." / "share" / "toybox").lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

std::string defaultAssetDir(const char* argv0) {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    } else {
        std::error_code ec;
        dir = fs::absolute(argv0 ? argv0 : "game", ec).parent_path().string();
    }
    return assetDirFor(dir);
}

namespace {

std::string settingsFolder(const AppOptions& o) {
    if (!o.settingsDir.empty()) return o.settingsDir;
    char* p = SDL_GetPrefPath("toybox", "toybox");
    std::string s = p ? p : "";
    SDL_free(p);
    if (s.empty()) s = (fs::temp_directory_path() / "toybox-settings").string();
    return s;
}

bool writeFile(const std::string& file, const std::string& text) {
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool writeDump(Engine& e, const std::string& file) {
    if (!writeFile(file, dumpState(e).dump(1) + "\n")) {
        std::fprintf(stderr, "error: cannot write the dump to %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writeScreenshot(Engine& e, RenderTarget* target, int w, int h, const std::string& file) {
    std::unique_ptr<RenderTarget> own;
    if (!target) {
        own = RenderTarget::offscreen(w, h);
        target = own.get();
    }
    if (!target) {
        std::fprintf(stderr, "error: %s: no render target for the screenshot\n", file.c_str());
        return false;
    }
    renderScene(e, *target);
    std::string err;
    if (!target->savePng(file, err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return false;
    }
    return true;
}

Vec2 worldToScreen(Vec2 w) {
    Camera* cam = Camera::main();
    if (!cam) return w;
    Vec3 s = cam->worldToScreen({w.x, w.y, 0});
    return {s.x, s.y};
}

// Escape and the Android back key press the scene's back button, if it has one (an active
// object tagged "Back"); in the menu there is none, so a toddler cannot quit by accident.
void pressBack(Engine& e) {
    for (auto& o : e.objects()) {
        if (!o->inScene() || !o->activeInHierarchy() || o->tag() != "Back") continue;
        GameObject* go = o.get();
        e.forEachBehaviour(*go, "on press", [](Behaviour& b) { b.onPress(); });
        e.forEachBehaviour(*go, "on release", [](Behaviour& b) { b.onRelease(); });
        return;
    }
}

// Runs the script's commands; false if anything failed.
bool runScript(Engine& e, const std::vector<ScriptCommand>& cmds, const AppOptions& o) {
    bool ok = true;
    for (const ScriptCommand& c : cmds) {
        switch (c.op) {
            case ScriptCommand::Op::Scene:
                if (!e.loadSceneNow(c.text)) {
                    std::fprintf(stderr, "error: %s:%d: scene \"%s\" does not load\n", o.script.c_str(), c.line,
                                 c.text.c_str());
                    ok = false;
                }
                break;
            case ScriptCommand::Op::Frames:
                for (long i = 0; i < static_cast<long>(c.number); ++i) e.frame(o.dt);
                break;
            case ScriptCommand::Op::Seconds: {
                double until = e.time() + c.number - 1e-9;
                while (e.time() < until) e.frame(o.dt);
                break;
            }
            case ScriptCommand::Op::Press: e.input().pointerDown(worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::Move: e.input().pointerMove(worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::Release: e.input().pointerUp(); break;
            case ScriptCommand::Op::TouchDown: e.input().touchDown(c.id, worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::TouchMove: e.input().touchMove(c.id, worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::TouchUp: e.input().touchUp(c.id); break;
            case ScriptCommand::Op::TouchCancel: e.input().touchCancel(c.id); break;
            case ScriptCommand::Op::Cancel: e.input().cancelAll(); break;
            case ScriptCommand::Op::Back: pressBack(e); break;
            case ScriptCommand::Op::Screenshot: ok = writeScreenshot(e, nullptr, o.width, o.height, c.text) && ok; break;
            case ScriptCommand::Op::Dump: ok = writeDump(e, c.text) && ok; break;
        }
    }
    return ok;
}

int runCheck(const AppOptions& o) {
    EngineOptions eo;
    eo.assetDir = o.assetDir;
    Engine e(eo);
    std::vector<std::string> errors = e.assets().checkAll();
    for (auto& err : errors) std::fprintf(stderr, "error: %s\n", err.c_str());
    auto scenes = e.assets().sceneNames();
    for (auto& w : e.assets().checkWarnings()) std::fprintf(stderr, "warning: %s\n", w.c_str());
    if (errors.empty()) {
        std::printf("check: %zu scenes, all templates and state machines in %s are fine\n", scenes.size(),
                    o.assetDir.c_str());
        return 0;
    }
    std::fprintf(stderr, "check: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return 1;
}

// The engine of a headless run: virtual sound, the seed given, the screen size given.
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
    const std::size_t errorsBefore = reportedErrorCount();
    std::vector<ScriptCommand> cmds;
    if (!o.script.empty()) {
        std::error_code ec;
        std::ifstream in(o.script, std::ios::binary);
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
    long frames = o.frames >= 0 ? o.frames : (o.script.empty() ? 1 : 0);
    for (long i = 0; i < frames; ++i) e.frame(o.dt);
    if (!o.screenshot.empty()) ok = writeScreenshot(e, nullptr, o.width, o.height, o.screenshot) && ok;
    if (!o.dump.empty()) ok = writeDump(e, o.dump) && ok;
    // Automation must notice an engine error (a scene that failed to load, a behaviour that threw).
    if (std::size_t n = reportedErrorCount() - errorsBefore; n > 0) {
        std::fprintf(stderr, "error: the run reported %zu engine error%s (see above)\n", n, n == 1 ? "" : "s");
        ok = false;
    }
    return ok ? 0 : 1;
}

// Random play: taps, holds, drags, swipes past the screen's edge, several fingers at once,
// canceled touches and the back key, at full speed, starting from every scene in turn and going
// wherever the buttons it hits lead. Every input goes through a script, written out, so that a
// failure replays exactly with --script. Figures are kept per scene reached; a scene whose
// objects or heap keep growing within a visit (VisitBounds), or objects of a left scene that
// remain, fail the run like an engine error.
int runMonkey(const AppOptions& o) {
    const std::size_t errorsBefore = reportedErrorCount();
    std::unique_ptr<Engine> engine = headlessEngine(o);
    Engine& e = *engine;
    std::vector<std::string> scenes = o.scene.empty() ? e.assets().sceneNames() : std::vector<std::string>{o.scene};
    if (scenes.empty()) {
        std::fprintf(stderr, "error: monkey: no scenes in %s\n", o.assetDir.c_str());
        return 1;
    }
    std::string scriptPath = "monkey-" + std::to_string(o.seed) + ".txt";
    std::FILE* script = std::fopen(scriptPath.c_str(), "w");
    if (!script) {
        std::fprintf(stderr, "error: monkey: cannot write %s\n", scriptPath.c_str());
        return 1;
    }
    std::fprintf(script, "# game --headless --seed %llu --dt %.17g --size %dx%d --scene %s --script %s\n",
                 static_cast<unsigned long long>(o.seed), o.dt, o.width, o.height, scenes[0].c_str(), scriptPath.c_str());
    if (!e.loadSceneNow(scenes[0])) {
        std::fprintf(stderr, "error: monkey: scene \"%s\" does not load\n", scenes[0].c_str());
        std::fclose(script);
        return 1;
    }
    Random rng;
    rng.seed(o.seed ^ 0x6d6f6e6b6579ull);
    AppOptions ro = o;
    ro.script = scriptPath;
    bool ok = true;
    struct Finger { bool down = false; float x = 0, y = 0, vx = 0, vy = 0; };
    const long framesPerScene = std::max(1L, static_cast<long>(std::ceil(o.monkey / o.dt)));
    // Windows of 5 s of game time for the growth rule; the heap is read every half second.
    const long window = std::max(1L, static_cast<long>(std::lround(5.0 / o.dt)));
    const long heapEvery = std::max(1L, static_cast<long>(std::lround(0.5 / o.dt)));
    // A frame is drawn every 30 s of game time, so the pictures and their textures are in the
    // figures too (drawing often in software, textures made again as the budget lets them go,
    // would be most of the run's time).
    const long drawEvery = std::max(1L, static_cast<long>(std::lround(30.0 / o.dt)));
    std::unique_ptr<RenderTarget> canvas = RenderTarget::offscreen(o.width, o.height);
    long framesRun = 0;
    auto run = [&](ScriptCommand c) {
        switch (c.op) {
            case ScriptCommand::Op::Scene: std::fprintf(script, "scene %s\n", c.text.c_str()); break;
            case ScriptCommand::Op::Frames: std::fprintf(script, "frames %ld\n", static_cast<long>(c.number)); break;
            case ScriptCommand::Op::TouchDown:
            case ScriptCommand::Op::TouchMove:
                std::fprintf(script, "touch %d %s %.9g %.9g\n", c.id, c.op == ScriptCommand::Op::TouchDown ? "down" : "move",
                             c.x, c.y);
                break;
            case ScriptCommand::Op::TouchUp: std::fprintf(script, "touch %d up\n", c.id); break;
            case ScriptCommand::Op::TouchCancel: std::fprintf(script, "touch %d cancel\n", c.id); break;
            case ScriptCommand::Op::Cancel: std::fprintf(script, "cancel\n"); break;
            case ScriptCommand::Op::Back: std::fprintf(script, "back\n"); break;
            default: break;
        }
        ok = runScript(e, {c}, ro) && ok;
    };
    auto world = [&](float sx, float sy) {
        Camera* cam = Camera::main();
        Vec3 w = cam ? cam->screenToWorld({sx, sy, 0}) : Vec3{sx, sy, 0};
        return Vec2{w.x, w.y};
    };

    // The scenes reached, in the order first reached, and the visit under way.
    std::vector<SceneFigures> figures;
    std::vector<std::string> faults;
    auto figuresOf = [&](const std::string& name) -> SceneFigures& {
        for (auto& f : figures)
            if (f.scene == name) return f;
        figures.push_back({});
        figures.back().scene = name;
        return figures.back();
    };
    uint64_t visitLoad = 0;
    long visitFrame = 0;
    VisitBounds bounds(window);
    auto beginVisit = [&] {
        visitLoad = e.sceneLoadCount();
        visitFrame = 0;
        bounds = VisitBounds(window);
        ++figuresOf(e.activeSceneName()).visits;
        // Nothing of the scene just left may stay behind.
        std::vector<std::string> left = leftoverObjects(e);
        if (!left.empty()) {
            std::string names;
            for (auto& n : left) names += (names.empty() ? "\"" : ", \"") + n + "\"";
            faults.push_back("scene \"" + e.activeSceneName() + "\": objects of the scene left remain after the load: " +
                             names);
        }
    };
    beginVisit();
    for (std::size_t si = 0; si < scenes.size(); ++si) {
        if (si > 0) {
            ScriptCommand c = command(ScriptCommand::Op::Scene);
            c.text = scenes[si];
            run(c);
        }
        std::vector<Finger> fingers(static_cast<std::size_t>(o.fingers));
        for (long f = 0; f < framesPerScene; ++f) {
            for (std::size_t id = 0; id < fingers.size(); ++id) {
                Finger& fg = fingers[id];
                double r = rng.range(0.f, 1.f);
                int key = static_cast<int>(id) + 1;
                auto at = [&](ScriptCommand::Op op) {
                    Vec2 w = world(fg.x, fg.y);
                    ScriptCommand c = command(op);
                    c.id = key;
                    c.x = w.x;
                    c.y = w.y;
                    run(c);
                };
                if (!fg.down && r < (id == 0 ? 0.08 : 0.01)) {
                    // Mostly on the screen, sometimes just past its edge.
                    fg = {true, rng.range(-40.f, o.width + 40.f), rng.range(-40.f, o.height + 40.f), 0, 0};
                    double kind = rng.range(0.f, 1.f);  // a tap or hold stays, a drag wanders, a swipe flies
                    float speed = kind < 0.5 ? 0.f : kind < 0.85 ? 6.f : 60.f;
                    fg.vx = rng.range(-speed, speed);
                    fg.vy = rng.range(-speed, speed);
                    at(ScriptCommand::Op::TouchDown);
                } else if (fg.down && r < 0.06) {
                    // Mostly a lift; now and then the system takes the finger back instead.
                    fg.down = false;
                    ScriptCommand c = command(r < 0.005 ? ScriptCommand::Op::TouchCancel : ScriptCommand::Op::TouchUp);
                    c.id = key;
                    run(c);
                } else if (fg.down && (fg.vx != 0 || fg.vy != 0)) {
                    fg.x += fg.vx;
                    fg.y += fg.vy;
                    at(ScriptCommand::Op::TouchMove);
                }
            }
            double r = rng.range(0.f, 1.f);
            if (r < 0.002) run(command(ScriptCommand::Op::Back));
            else if (r < 0.0025) {
                // The app loses the screen (a call, the home button): every finger is canceled.
                run(command(ScriptCommand::Op::Cancel));
                for (Finger& fg : fingers) fg.down = false;
            }
            const std::size_t errorsNow = reportedErrorCount();
            const std::string sceneBefore = e.activeSceneName();
            ScriptCommand step = command(ScriptCommand::Op::Frames);
            step.number = 1;
            run(step);
            // The frame's errors belong to the scene it ran in, even if it ended in a load.
            figuresOf(sceneBefore).errors += reportedErrorCount() - errorsNow;
            if (canvas && ++framesRun % drawEvery == 0) {
                renderScene(e, *canvas);
                canvas->present();  // the end of a drawn frame: older textures may go now
            }
            if (e.sceneLoadCount() != visitLoad) beginVisit();
            SceneFigures& fig = figuresOf(e.activeSceneName());
            ++fig.frames;
            ++visitFrame;
            fig.longestVisit = std::max(fig.longestVisit, visitFrame);
            const std::size_t objects = e.objects().size();
            fig.peakObjects = std::max(fig.peakObjects, objects);
            fig.endObjects = objects;
            double heap = -1;
            if (visitFrame % heapEvery == 0 || visitFrame % window == 0 || visitFrame == 1) {
                heap = heapInUseMb();
                fig.peakHeapMb = std::max(fig.peakHeapMb, heap);
                fig.peakResidentMb = std::max(fig.peakResidentMb, residentMb());
            }
            // Textures come and go with the drawn frames; their own budget bounds them.
            const double textureMb = canvas ? static_cast<double>(canvas->textureBytes()) / (1024.0 * 1024.0) : 0;
            std::string fault = bounds.sample(visitFrame, objects, heap < 0 ? heap : std::max(0.0, heap - textureMb));
            if (!fault.empty()) faults.push_back("scene \"" + e.activeSceneName() + "\": " + fault);
        }
        for (std::size_t id = 0; id < fingers.size(); ++id)
            if (fingers[id].down) {
                ScriptCommand c = command(ScriptCommand::Op::TouchUp);
                c.id = static_cast<int>(id) + 1;
                run(c);
            }
    }
    std::fclose(script);
    // The state it ended in, to hold a replay of its script against.
    if (!o.dump.empty()) ok = writeDump(e, o.dump) && ok;
    std::printf("%-12s %6s %9s %8s %10s %9s %13s %12s %7s\n", "scene", "visits", "frames", "longest", "peak objs",
                "end objs", "peak heap MB", "peak RSS MB", "errors");
    long total = 0;
    for (const SceneFigures& f : figures) {
        std::printf("%-12s %6ld %9ld %8ld %10zu %9zu %13.1f %12.1f %7zu\n", f.scene.c_str(), f.visits, f.frames,
                    f.longestVisit, f.peakObjects, f.endObjects, f.peakHeapMb, f.peakResidentMb, f.errors);
        total += f.frames;
    }
    std::printf("%ld frames in %zu scenes reached; peak resident memory of the run %.1f MB\n", total, figures.size(),
                peakMemoryMb());
    std::fflush(stdout);
    for (auto& f : faults) std::fprintf(stderr, "error: monkey: %s\n", f.c_str());
    std::size_t errors = reportedErrorCount() - errorsBefore;
    if (errors > 0 || !ok || !faults.empty()) {
        std::fprintf(stderr, "error: monkey: %zu engine error%s and %zu bound%s crossed with seed %llu; replay: %s\n",
                     errors, errors == 1 ? "" : "s", faults.size(), faults.size() == 1 ? "" : "s",
                     static_cast<unsigned long long>(o.seed), scriptPath.c_str());
        return 1;
    }
    std::printf("monkey: %zu scene%s, seed %llu, no errors; script %s\n", scenes.size(), scenes.size() == 1 ? "" : "s",
                static_cast<unsigned long long>(o.seed), scriptPath.c_str());
    return 0;
}

// The window, the engine and the loop's state: on the heap, since in a browser the loop outlives
// the call that starts it.
struct WindowedRun {
    AppOptions o;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    FramePacer pacer;
    FrameLoopIO io;
    long frame = 0;
    bool running = true;

    void updateScreenSize() {
        Vec2 size = window->drawableSize();
        engine->setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }

    // One pass of the loop: events, then a logic frame if one is due. False once the window is closed.
    bool step() {
        Engine& e = *engine;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) running = false;
            else if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
                if (ev.key.keysym.sym == SDLK_F11) window->toggleFullscreen();
                else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) pressBack(e);
            } else {
                // Positions after a resize are scaled and clamped to the new size.
                if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
                e.input().handleSdlEvent(ev);
            }
        }
        if (!running) return false;
        updateScreenSize();
        if (frameLoopStep(e, pacer, io) && ++frame == 1) afterFirstFrame();
        return true;
    }

    // The first frame is shown: what start-up put off comes now. The sound device opens (on
    // some systems that takes a while; the mixer's voices carry over into it), and pictures
    // decoded ahead that the first frame did not draw are let go.
    void afterFirstFrame() {
        std::string err;
        engine->assets().setDecodeAhead(false);
        if (!engine->audio().openDevice(err)) std::fprintf(stderr, "note: no sound (%s)\n", err.c_str());
    }
};

std::unique_ptr<WindowedRun> startWindowed(const AppOptions& o) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto run = std::make_unique<WindowedRun>();
    run->o = o;
    std::string err;
    run->window = Window::open("Toy Box", o.width, o.height, err);
    if (!run->window) {
        std::fprintf(stderr, "error: no window (%s); try --headless\n", err.c_str());
        return nullptr;
    }
    if (o.fullscreen) run->window->toggleFullscreen();
    EngineOptions eo;
    eo.assetDir = o.assetDir;
    eo.settingsDir = settingsFolder(o);
    eo.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eo.virtualAudio = false;
    run->engine = std::make_unique<Engine>(eo);
    Engine& e = *run->engine;
    e.log().setEcho(o.verbose);
    run->updateScreenSize();
    std::string start = o.scene.empty() ? kSplashScene : o.scene;
    // The first scene's pictures decode on worker threads while the rest of it is read.
    e.assets().setDecodeAhead(true);
    if (!e.loadSceneNow(start)) {
        std::fprintf(stderr, "error: cannot start: scene \"%s\" does not load (see above)\n", start.c_str());
        return nullptr;
    }
    // Logic runs at most 60 frames a second whatever the display's refresh; the target frame
    // rate only caps it lower. Presents block on vsync; between logic frames the loop sleeps.
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    WindowedRun* r = run.get();
    r->io.now = [t0] { return std::chrono::duration<double>(clock::now() - t0).count(); };
    r->io.sleep = [](double s) {
        // Whole milliseconds, rounded up, so that the frame is due on waking: no spinning.
        SDL_Delay(static_cast<Uint32>(std::clamp(std::ceil(s * 1000.0), 1.0, 1000.0)));
    };
    r->io.render = [r] { renderScene(*r->engine, r->window->target()); };
    r->io.present = [r] { r->window->target().present(); };
    return run;
}

#ifdef __EMSCRIPTEN__
WindowedRun* webRun = nullptr;

// The browser calls the loop once per display frame (requestAnimationFrame): it must return,
// never sleep. The page hears of the first frame shown, to measure start-up.
int runWindowed(const AppOptions& o) {
    auto run = startWindowed(o);
    if (!run) return 1;
    run->io.sleep = [](double) {};
    WindowedRun* r = run.get();
    r->io.present = [r] {
        r->window->target().present();
        if (r->frame == 0) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    };
    webRun = run.release();
    emscripten_set_main_loop_arg([](void* p) { static_cast<WindowedRun*>(p)->step(); }, webRun, 0, 1);
    return 0;
}
#else
int runWindowed(const AppOptions& o) {
    auto run = startWindowed(o);
    if (!run) return 1;
    // Started by the side-by-side benchmark (tools/bench), which put its steady clock here: say
    // when the first frame was shown.
    const char* launched = std::getenv("TOYBOX_LAUNCH_NS");
    while ((o.frames < 0 || run->frame < o.frames) && run->step()) {
        if (launched && run->frame == 1) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first frame %.3f\n",
                        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() -
                                            std::strtoll(launched, nullptr, 10)) / 1e6);
            std::fflush(stdout);
            launched = nullptr;
        }
    }
    if (!o.screenshot.empty()) writeScreenshot(*run->engine, &run->window->target(), 0, 0, o.screenshot);
    if (!o.dump.empty()) writeDump(*run->engine, o.dump);
    return 0;
}
#endif

}  // namespace

int runApp(const AppOptions& o) {
    if (o.check) return runCheck(o);
    if (o.bench) return runBench(o);
    if (o.monkey > 0) return runMonkey(o);
    if (o.headless) return runHeadless(o);
    return runWindowed(o);
}

}  // namespace eng

#ifdef __EMSCRIPTEN__
// What the page's tests ask the running game: its state dump, and where a world point is on the
// canvas (0..1 from the top-left, as touches are given).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* game_dump() {
    static std::string text;
    text = eng::webRun ? eng::dumpState(*eng::webRun->engine).dump() : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* game_screen_point(double x, double y) {
    static std::string text;
    if (!eng::webRun) return "";
    eng::Engine& e = *eng::webRun->engine;
    eng::Vec2 s = eng::worldToScreen({static_cast<float>(x), static_cast<float>(y)});
    text = std::to_string(s.x / e.screenWidth()) + " " + std::to_string(1.0 - s.y / e.screenHeight());
    return text.c_str();
}
}
#endif
