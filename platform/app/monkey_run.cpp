// The monkey's run: random play of every scene in turn (its input: monkey_input.h), the figures
// of every scene reached, and the report. The bounds it judges by are in monkey.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/capture.h"
#include "platform/app/headless.h"
#include "platform/app/memory.h"
#include "platform/app/monkey.h"
#include "platform/app/monkey_exits.h"
#include "platform/app/monkey_input.h"
#include "platform/app/monkey_watch.h"
#include "platform/app/script.h"
#include "platform/app/script_runner.h"
#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {

// The scenes the monkey starts from, in turn: the one asked for, else every scene there is.
std::vector<std::string> scenesToPlay(Engine& e, const AppOptions& o) {
    return o.scene.empty() ? e.assets().sceneNames() : std::vector<std::string>{o.scene};
}

// The run's rhythms in frames, from seconds of game time.
struct Pace {
    explicit Pace(const AppOptions& o)
        : framesPerScene(std::max(1L, static_cast<long>(std::ceil(o.monkey / o.dt)))),
          window(std::max(1L, static_cast<long>(std::lround(5.0 / o.dt)))),
          heapEvery(std::max(1L, static_cast<long>(std::lround(0.5 / o.dt)))),
          drawEvery(std::max(1L, static_cast<long>(std::lround(30.0 / o.dt)))) {}
    long framesPerScene;
    // Windows of 5 s of game time for the growth rule; the heap is read every half second.
    long window;
    long heapEvery;
    // A frame is drawn every 30 s of game time, so the pictures and their textures are in the
    // figures too (drawing often in software, textures made again as the budget lets them go,
    // would be most of the run's time).
    long drawEvery;
};

// The figures of the scenes reached, in the order first reached, the visit under way and the
// faults found: objects of a left scene that remain, growth past the visit's bounds.
class VisitBook {
public:
    explicit VisitBook(long window) : window_(window), bounds_(window) {}

    // A scene was loaded: a new visit begins, and nothing of the scene just left may stay behind.
    void beginVisit(const Engine& e) {
        visitLoad_ = e.sceneLoadCount();
        visitFrame_ = 0;
        bounds_ = VisitBounds(window_);
        ++figuresOf(e.activeSceneName()).visits;
        std::vector<std::string> left = leftoverObjects(e);
        if (!left.empty()) {
            std::string names;
            for (auto& n : left) names += (names.empty() ? "\"" : ", \"") + n + "\"";
            faults_.push_back("scene \"" + e.activeSceneName() + "\": objects of the scene left remain after the load: " +
                              names);
        }
    }
    void addErrors(const std::string& scene, std::size_t errors) { figuresOf(scene).errors += errors; }
    // After a frame: a load begins a visit; the scene's figures, and the growth rule on them.
    // `textureMb` is left out of the heap, since textures have a budget of their own.
    void afterFrame(const Engine& e, long heapEvery, double textureMb) {
        if (e.sceneLoadCount() != visitLoad_) beginVisit(e);
        SceneFigures& fig = figuresOf(e.activeSceneName());
        ++fig.frames;
        ++visitFrame_;
        fig.longestVisit = std::max(fig.longestVisit, visitFrame_);
        const std::size_t objects = e.objects().size();
        fig.peakObjects = std::max(fig.peakObjects, objects);
        fig.endObjects = objects;
        double heap = -1;
        if (visitFrame_ % heapEvery == 0 || visitFrame_ % window_ == 0 || visitFrame_ == 1) {
            heap = heapInUseMb();
            fig.peakHeapMb = std::max(fig.peakHeapMb, heap);
            fig.peakResidentMb = std::max(fig.peakResidentMb, residentMb());
        }
        std::string fault = bounds_.sample(visitFrame_, objects, heap < 0 ? heap : std::max(0.0, heap - textureMb));
        if (!fault.empty()) faults_.push_back("scene \"" + e.activeSceneName() + "\": " + fault);
    }

    const std::vector<SceneFigures>& figures() const { return figures_; }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    SceneFigures& figuresOf(const std::string& name) {
        for (auto& f : figures_)
            if (f.scene == name) return f;
        figures_.push_back({});
        figures_.back().scene = name;
        return figures_.back();
    }

    long window_;
    std::vector<SceneFigures> figures_;
    std::vector<std::string> faults_;
    uint64_t visitLoad_ = 0;
    long visitFrame_ = 0;
    VisitBounds bounds_;
};

// The table of figures on stdout, one line a scene reached, and the run's total.
void printFigures(const std::vector<SceneFigures>& figures) {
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
}

// The verdict: engine errors, failed commands, crossed bounds and what a child noticed fail the
// run with its seed and script; else a line that it went well.
int verdict(const AppOptions& o, const VisitBook& book, const std::vector<std::string>& noticed, std::size_t errors,
            bool ok, std::size_t scenes, const std::string& scriptPath) {
    const std::vector<std::string>& faults = book.faults();
    for (auto& f : faults) std::fprintf(stderr, "error: monkey: %s\n", f.c_str());
    for (auto& n : noticed) std::fprintf(stderr, "error: monkey: %s\n", n.c_str());
    if (errors > 0 || !ok || !faults.empty() || !noticed.empty()) {
        std::fprintf(stderr,
                     "error: monkey: %zu engine error%s, %zu bound%s crossed and %zu thing%s a child would notice "
                     "with seed %llu; replay: %s\n",
                     errors, errors == 1 ? "" : "s", faults.size(), faults.size() == 1 ? "" : "s", noticed.size(),
                     noticed.size() == 1 ? "" : "s", static_cast<unsigned long long>(o.seed), scriptPath.c_str());
        return 1;
    }
    std::printf("monkey: %zu scene%s, seed %llu, no errors; script %s\n", scenes, scenes == 1 ? "" : "s",
                static_cast<unsigned long long>(o.seed), scriptPath.c_str());
    return 0;
}

// The run: every scene in turn, played for its share of frames, wherever its buttons lead; or,
// with --scene, that one scene all along, watched as a child would (monkey_watch.h), its buttons
// that lead away never pressed.
class MonkeyRun {
public:
    MonkeyRun(Engine& e, const AppOptions& o, std::vector<std::string> scenes)
        : e_(e), o_(o), scenes_(std::move(scenes)), stay_(!o.scene.empty()), script_(e, o), hand_(script_, o),
          pace_(o), book_(pace_.window),
          openingFrames_(std::max(1L, static_cast<long>(std::ceil(ChildWatch::kOpening / o.dt - 1e-9)))) {
        if (stay_)
            hand_.stay([this](float x, float y) { return pressLeadsAway(e_, {x, y}); },
                       [this](Random& rng, float& x, float& y) { return aimAtAToy(rng, x, y); });
    }

    // The script file and the first scene; false: reported.
    bool start() {
        if (!script_.open(scenes_[0])) return false;
        if (!e_.loadSceneNow(scenes_[0])) {
            std::fprintf(stderr, "error: monkey: scene \"%s\" does not load\n", scenes_[0].c_str());
            return false;
        }
        canvas_ = RenderTarget::offscreen(o_.width, o_.height);
        book_.beginVisit(e_);
        if (stay_) beginWatch();
        return true;
    }
    void playAll() {
        for (std::size_t si = 0; si < scenes_.size(); ++si) playScene(si);
        script_.close();
    }
    // The dump, the figures and the verdict; the exit code.
    int finish(std::size_t errorsBefore) {
        bool ok = script_.ok();
        // The state it ended in, to hold a replay of its script against.
        if (!o_.dump.empty()) ok = writeDump(e_, o_.dump) && ok;
        printFigures(book_.figures());
        return verdict(o_, book_, noticed_, reportedErrorCount() - errorsBefore, ok, scenes_.size(), script_.path());
    }

private:
    // A point on one of the toys, at random (monkey_watch.h says what a toy is).
    bool aimAtAToy(Random& rng, float& x, float& y) {
        Camera* cam = Camera::main();
        std::vector<const GameObject*> toys;
        for (const auto& o : e_.objects())
            if (pressable(*o)) toys.push_back(o.get());
        if (!cam || toys.empty()) return false;
        const GameObject* toy = toys[static_cast<std::size_t>(rng.range(0, static_cast<int>(toys.size()) - 1))];
        const Vec3 s = cam->worldToScreen(toy->transform().position());
        x = s.x;
        y = s.y;
        return true;
    }
    // A visit begins with the hands off for its opening, so that what sounds then sounds untouched.
    void beginWatch() {
        visitLoad_ = e_.sceneLoadCount();
        watch_.beginVisit(e_);
        hand_.rest(openingFrames_);
    }
    // After a frame: a load (the game's own: a reset) begins a visit, with every finger lifted;
    // else the frame is watched.
    void watchFrame() {
        if (e_.sceneLoadCount() != visitLoad_) {
            hand_.liftAll();
            hand_.start();
            beginWatch();
        } else {
            watch_.afterFrame(e_);
        }
        for (const Breach& b : watch_.take())
            noticed_.push_back("scene \"" + e_.activeSceneName() + "\", frame " + std::to_string(b.frame) + ", seed " +
                               std::to_string(o_.seed) + " (replay: " + script_.path() + "): \"" + b.object + "\" " +
                               b.what);
    }

    void playScene(std::size_t si) {
        if (si > 0) {
            ScriptCommand c = command(ScriptCommand::Op::Scene);
            c.text = scenes_[si];
            script_.play(c);
        }
        hand_.start();
        for (long f = 0; f < pace_.framesPerScene; ++f) playFrame();
        hand_.liftAll();
    }

    // The hand's input, one frame, now and then a drawing, and the figures.
    void playFrame() {
        const long landings = hand_.landings();
        hand_.frameTurn();
        if (hand_.landings() != landings) watch_.touched();
        const std::size_t errorsNow = reportedErrorCount();
        const std::string sceneBefore = e_.activeSceneName();
        ScriptCommand step = command(ScriptCommand::Op::Frames);
        step.number = 1;
        script_.play(step);
        // The frame's errors belong to the scene it ran in, even if it ended in a load.
        book_.addErrors(sceneBefore, reportedErrorCount() - errorsNow);
        if (canvas_ && ++framesRun_ % pace_.drawEvery == 0) {
            renderScene(e_, *canvas_);
            canvas_->present();  // the end of a drawn frame: older textures may go now
        }
        const double textureMb = canvas_ ? static_cast<double>(canvas_->textureBytes()) / (1024.0 * 1024.0) : 0;
        book_.afterFrame(e_, pace_.heapEvery, textureMb);
        if (stay_) watchFrame();
    }

    Engine& e_;
    const AppOptions& o_;
    const std::vector<std::string> scenes_;
    const bool stay_;
    MonkeyScript script_;
    RandomHand hand_;
    const Pace pace_;
    VisitBook book_;
    std::unique_ptr<RenderTarget> canvas_;
    long framesRun_ = 0;
    const long openingFrames_;
    ChildWatch watch_;
    uint64_t visitLoad_ = 0;
    std::vector<std::string> noticed_;  // what the child noticed, as reported
};

}  // namespace

// Random play from every scene in turn, or of one scene all along (see MonkeyRun); a scene whose
// objects or heap keep growing within a visit, objects of a left scene that remain, and what a
// child would notice in the one scene fail the run like an engine error.
int runMonkey(const AppOptions& o) {
    const std::size_t errorsBefore = reportedErrorCount();
    std::unique_ptr<Engine> engine = headlessEngine(o);
    Engine& e = *engine;
    std::vector<std::string> scenes = scenesToPlay(e, o);
    if (scenes.empty()) {
        std::fprintf(stderr, "error: monkey: no scenes in %s\n", o.assetDir.c_str());
        return 1;
    }
    MonkeyRun run(e, o, std::move(scenes));
    if (!run.start()) return 1;
    run.playAll();
    return run.finish(errorsBefore);
}

}  // namespace eng
