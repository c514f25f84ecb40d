/*
 * Turns world points into input events and steps the engine one fixed frame at a time, so a test
 * plays the running app through its input. Pointer calls go through screenOf and the main camera,
 * queue one event, then run a frame that delivers it; tap and drag are built from press, move and
 * release. Lookups throw with the names involved when something is absent, which ends the test
 * with a readable failure. A scene or a camera must be in place before pointing, since without a
 * camera world points pass through as pixels.
 */
#include "game_test.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "shell/navigation/catalogo.h"

namespace gametest {

std::vector<std::string> allScenes() {
    std::vector<std::string> s = {"splash", "menu"};
    for (const std::string& c : catalogo::cenasDosQuartos()) s.push_back(c);
    for (const std::string& c : catalogo::cenasDosJogos()) s.push_back(c);
    return s;
}

TempDir::TempDir() {
    // The process id keeps test processes running side by side apart, the counter keeps folders
    // within one process apart.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("toybox-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A finished process with the same id may have left a folder of this name behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

eng::Vec2 screenOf(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return world;
    eng::Vec3 s = cam->worldToScreen({world.x, world.y, 0});
    return {s.x, s.y};
}

eng::Vec2 worldOf(eng::Vec2 screen) { return eng::Input::screenToWorld(screen); }

std::pair<eng::Vec2, eng::Vec2> screenInWorld() {
    return {worldOf({0, 0}), worldOf({static_cast<float>(eng::screen::width()), static_cast<float>(eng::screen::height())})};
}

const eng::GameObject& need(const eng::GameObject* g) {
    if (!g) throw std::runtime_error("no object (null pointer) to read a component from");
    return *g;
}

std::string animState(const eng::GameObject* g) {
    eng::Animator* a = animatorOf(g);
    return a ? a->currentStateName() : "";
}

AppRun::AppRun(SettingsStore store) {
    // The folder has to exist before start, which hands its path to the engine.
    if (store == SettingsStore::OwnFolder) ownFolder_ = std::make_unique<TempDir>();
    start(ownFolder_ ? ownFolder_->str() : "");
}

AppRun::AppRun(const std::string& folder) { start(folder); }

AppRun::AppRun(const Content& c) { start("", c.folder); }

AppRun::~AppRun() = default;

void AppRun::start(const std::string& settingsFolder, const std::string& contentFolder) {
    eng::EngineOptions o;
    o.assetDir = contentFolder;
    o.settingsDir = settingsFolder;
    engine_ = std::make_unique<eng::Engine>(o);
}

void AppRun::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kFrame);
}

// Rounds to the nearest whole frame, so 0.5 s is 30 frames even if the division lands just under
// 30.
void AppRun::seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }

bool AppRun::runUntilScene(const std::string& scene, int limit) {
    // The scene is checked before each frame, so none runs when it is already active.
    for (int i = 0; i < limit && engine_->activeSceneName() != scene; ++i) frames();
    return engine_->activeSceneName() == scene;
}

eng::GameObject* AppRun::object(const std::string& name) {
    eng::GameObject* g = engine_->find(name);
    if (!g) throw std::runtime_error("no active object \"" + name + "\" in scene \"" + scene() + "\"");
    return g;
}

eng::GameObject* AppRun::part(const std::string& name, const std::string& path) {
    eng::Transform* t = object(name)->transform().find(path);
    if (!t) throw std::runtime_error("\"" + name + "\" has no part \"" + path + "\" in scene \"" + scene() + "\"");
    return &t->gameObject();
}

std::vector<eng::GameObject*> AppRun::all(const std::string& name) {
    std::vector<eng::GameObject*> v;
    for (auto& o : engine_->objects())
        if (o->name() == name && o->inScene() && o->activeInHierarchy() && !o->markedForDestroy()) v.push_back(o.get());
    return v;
}

std::vector<eng::GameObject*> AppRun::withBehaviour(const std::string& cls) {
    std::vector<eng::GameObject*> out;
    for (auto& o : engine_->objects()) {
        // Unlike all(), this keeps inactive objects too.
        if (!o->inScene() || o->markedForDestroy()) continue;
        for (auto& c : o->components())
            if (c->classInfo().name == cls) {
                out.push_back(o.get());
                // One match is enough: an object carrying the behaviour twice is listed once.
                break;
            }
    }
    return out;
}

// Here rather than in the header, so that only this test source compiles the JSON parser.
std::vector<std::string> AppRun::add(const std::string& text) {
    std::vector<std::string> errors;
    auto proto = engine_->assets().parsePrototype(eng::parseJson(text), "inline.json", false, errors);
    // Without a prototype nothing is added, and the returned errors are the only sign of it.
    if (proto) {
        std::vector<const eng::GameObject*> roots(proto->roots.begin(), proto->roots.end());
        engine_->instantiate(roots, true);
        kept_.push_back(std::move(proto));
    }
    return errors;
}

void AppRun::addCamera() {
    auto errors = add(R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5, "minHalfWidth": 8.9}]}]})");
    if (!errors.empty()) throw std::runtime_error("the test camera does not load: " + errors.front());
}

void AppRun::press(eng::Vec2 world) {
    engine_->input().pointerDown(screenOf(world));
    frames();
}

void AppRun::move(eng::Vec2 world, int steps) {
    // The line starts where the pointer is now, not where it was pressed. With 4 steps it visits
    // 1/4, 1/2, 3/4 and then exactly `world`; with 0 no frame runs.
    eng::Vec2 from = engine_->input().pointerWorld();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        engine_->input().pointerMove(screenOf(from + (world - from) * t));
        frames();
    }
}

void AppRun::release() {
    engine_->input().pointerUp();
    frames();
}

void AppRun::tap(eng::Vec2 world) {
    press(world);
    release();
}

void AppRun::tapObject(const std::string& name) { tap(xy(object(name))); }

// With the defaults this takes 1 + 12 + 6 + 1 = 20 frames.
void AppRun::drag(eng::Vec2 from, eng::Vec2 to, int steps, int hold) {
    press(from);
    move(to, steps);
    frames(hold);
    release();
}

// No frame is stepped here, so several fingers can land or move within the same one; the test
// calls frames() itself.
void AppRun::fingerDown(int key, eng::Vec2 world) { engine_->input().touchDown(key, screenOf(world)); }
void AppRun::fingerMove(int key, eng::Vec2 world) { engine_->input().touchMove(key, screenOf(world)); }
void AppRun::fingerUp(int key) { engine_->input().touchUp(key); }

}  // namespace gametest
