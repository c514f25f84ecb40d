// The harness of every game test: one run of the app on the built game content, a child's hand
// (a pointer and fingers at world points), objects by name, and small scenes built from JSON.
//
// How a game test is written:
//   - One file per scene, in the folder of its room: tests/game/<room>/<scene>_test.cpp (what the
//     room shares goes to tests/game/<room>/<room>_test.cpp). A test belongs to the scene it loads.
//   - Most tests are a TEST_F on a fixture that derives from GameTest, loads the real scene in
//     SetUp and looks up the objects it plays with:
//         class Trem : public gametest::GameTest {
//         protected:
//             void SetUp() override {
//                 ASSERT_TRUE(run.load("jogo1_10"));
//                 run.frames(2);
//                 lever = run.object("alavanca");
//             }
//             eng::GameObject* lever = nullptr;
//         };
//         TEST_F(Trem, APullMovesTheLever) { run.drag(xy(lever), xy(lever) + eng::Vec2{0, 1}); ... }
//   - Settings live in memory; a run that must store them on disk asks for a folder of its own:
//     AppRun run(SettingsStore::OwnFolder), or GameTest(SettingsStore::OwnFolder) in a fixture.
//   - A test that follows several runs of the app (a restart keeps the settings) is a plain TEST
//     holding them, sharing one settings folder:
//         TempDir dir;
//         { AppRun first(dir.str()); ... }
//         AppRun second(dir.str());
//   - Play as a child does: tap, press, move, release and drag at world points, or land fingers by
//     id; step whole frames (1/60 s). Calling a behaviour's hooks directly skips what a covered or
//     misplaced button would show.
//   - run.object(name) fails the test with the object's and the scene's names when it is missing;
//     run.find(name) is for tests that expect it gone.
//   - A scene built in the test: run.addCamera(), then run.add(R"({"objects": [...]})").
//   - Screens: the game ships for kScreens; a test plays on one with run.setScreen(s).
//   - Every AppRun is a new run of the app: class-wide state starts afresh, as each class
//     registered it (ENG_CLASS_STATE beside its definition), so a game adds nothing here.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/api.h"

namespace gametest {

inline std::string content() { return GAME_ASSETS; }

// An input script of tests/game/scripts.
inline std::string scriptPath(const std::string& name) { return std::string(GAME_TEST_SCRIPTS) + "/" + name; }

inline std::string num(int n) { return std::to_string(n); }

// Every scene of the game: the splash, the menu, and the catalogue's rooms and games.
std::vector<std::string> allScenes();

// The screens the game ships for: 16:9, a 4:3 tablet, a 21:9 phone.
struct Screen {
    int w, h;
    std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
inline constexpr Screen kScreens[] = {{1280, 720}, {1024, 768}, {2520, 1080}};

// A fresh temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Where a run keeps its settings: in memory, or in a folder of its own that goes with it.
enum class SettingsStore { Memory, OwnFolder };

// The world point under a screen pixel, and back, through the main camera (none: the same).
eng::Vec2 screenOf(eng::Vec2 world);
eng::Vec2 worldOf(eng::Vec2 screen);
// The screen's bottom-left and top-right corners in the world, through the main camera.
std::pair<eng::Vec2, eng::Vec2> screenInWorld();
inline eng::Vec2 xy(const eng::GameObject* g) {
    eng::Vec3 p = g->transform().position();
    return {p.x, p.y};
}

// Small readers. The components' own lookups throw when the object is missing.
const eng::GameObject& need(const eng::GameObject* g);
inline eng::SpriteRenderer* spriteOf(const eng::GameObject* g) { return need(g).getComponent<eng::SpriteRenderer>(); }
inline eng::AudioSource* soundOf(const eng::GameObject* g) { return need(g).getComponent<eng::AudioSource>(); }
inline eng::Animator* animatorOf(const eng::GameObject* g) { return need(g).getComponent<eng::Animator>(); }
// The picture a sprite shows and the clip a source plays: "" for none.
inline std::string imagePath(const eng::SpriteRenderer* s) { return s && s->sprite() ? s->sprite()->path : ""; }
inline std::string clipPath(const eng::AudioSource* a) { return a && a->clip() ? a->clip()->path : ""; }
// The state of an object's state machine: "" for none.
std::string animState(const eng::GameObject* g);

// One run of the app at 60 frames a second. The longer members are in game_test.cpp, so that
// every test source does not compile (and inline) them again.
class AppRun {
public:
    explicit AppRun(SettingsStore store = SettingsStore::Memory);
    // Settings kept in `folder`, for runs that follow each other.
    explicit AppRun(const std::string& folder);
    // A run on other content (a copy of the game's with a file spoilt), settings in memory.
    struct Content {
        std::string folder;
    };
    explicit AppRun(const Content& content);
    ~AppRun();

    eng::Engine& engine() { return *engine_; }
    eng::Engine* operator->() { return engine_.get(); }

    // --- scenes and time -------------------------------------------------------------------------
    // The real scene from its file, as the room opens it, loaded at once; its behaviours start in
    // the next frame.
    bool load(const std::string& scene) { return engine_->loadSceneNow(scene); }
    const std::string& scene() { return engine_->activeSceneName(); }
    void frames(int n = 1);
    void seconds(double s);
    // Frames until the active scene is `scene`; false if it never comes within `limit` frames.
    bool runUntilScene(const std::string& scene, int limit = 1200);
    void setScreen(int w, int h) { engine_->setScreenSize(w, h); }
    void setScreen(const Screen& s) { setScreen(s.w, s.h); }
    // The scene on that screen, after the two frames that run its start hooks and place its
    // corner buttons; false when it does not load.
    bool openOn(const Screen& s, const std::string& scene) {
        setScreen(s);
        if (!load(scene)) return false;
        frames(2);
        return true;
    }

    // --- objects -----------------------------------------------------------------------------
    // The first active object of that name, or null: for tests that expect it gone.
    eng::GameObject* find(const std::string& name) { return engine_->find(name); }
    // The first active object of that name; its absence fails the test, naming it and the scene.
    eng::GameObject* object(const std::string& name);
    // A child (or a path of children, "corpo/braco") of the first active object of that name;
    // its absence fails the test, naming both.
    eng::GameObject* part(const std::string& name, const std::string& path);
    // Every active object of that name, in creation order.
    std::vector<eng::GameObject*> all(const std::string& name);
    // Every object in the scene that carries a behaviour of that class.
    std::vector<eng::GameObject*> withBehaviour(const std::string& cls);
    // The behaviour of that class on the named object; null when either is missing.
    template <class T> T* behaviourOn(const std::string& objectName) {
        eng::GameObject* g = find(objectName);
        return g ? g->getComponent<T>() : nullptr;
    }

    // --- objects built in the test -------------------------------------------------------------
    // Objects from JSON text, added to the running scene as a scene file would be read; the errors.
    std::vector<std::string> add(const std::string& text);
    // A camera like every game scene's.
    void addCamera();

    // --- the pointer (a mouse, or the first finger) at world points ------------------------------
    // Down: this frame gets the press.
    void press(eng::Vec2 world);
    // A held pointer drags: `steps` frames, each a drag, on the straight line to `world`.
    void move(eng::Vec2 world, int steps = 1);
    void release();
    void tap(eng::Vec2 world);
    // Taps the middle of a named object.
    void tapObject(const std::string& name);
    // Press on `from`, slide to `to` over `steps` frames, hold there `hold` frames, let go.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 12, int hold = 6);

    // --- fingers by id, at world points; they take effect in the next frame --------------------
    void fingerDown(int key, eng::Vec2 world);
    void fingerMove(int key, eng::Vec2 world);
    void fingerUp(int key);

    static constexpr double kFrame = 1.0 / 60.0;

private:
    void start(const std::string& settingsFolder, const std::string& contentFolder = content());

    std::unique_ptr<TempDir> ownFolder_;  // before the engine: it outlives it
    std::unique_ptr<eng::Engine> engine_;
    std::vector<std::unique_ptr<eng::Prototype>> kept_;
};

// The fixture of a TEST_F: one run, settings in memory unless the fixture asks for a folder.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(SettingsStore store = SettingsStore::Memory) : run(store) {}
    AppRun run;
};

}  // namespace gametest
