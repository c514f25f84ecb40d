// The engine: the scene graph, the frame, scene loads, and the subsystems the behaviours use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/gameobject.h"

namespace eng {

class Assets;
class Settings;
class PhysicsWorld;
class Input;
class AnimSystem;
class AudioSystem;
class BannerClient;

struct EngineOptions {
    std::string assetDir;     // built content: scenes/, templates/, anim/, config/, *.png, fx/*.wav
    std::string settingsDir;  // empty: keep settings in memory only (tests)
    uint64_t seed = 1;
    bool virtualAudio = true;  // headless: the mixer runs in frame time
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the behaviours talk to (one at a time).
    static Engine& current();
    static bool hasCurrent();

    // --- scene graph --------------------------------------------------------------------
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // First active object of that name, in creation order.
    GameObject* find(std::string_view name) const;
    int countWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Deep copy of an object and its children at a world position and rotation.
    GameObject* clone(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
    GameObject* clone(const GameObject& source);  // where the source is
    // Destroyed at the end of this frame, or once `delay` seconds of frame time have passed.
    void destroy(GameObject* object, double delay = 0);
    void destroy(Component* component);
    void keepAcrossLoads(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- scenes -------------------------------------------------------------------------
    // Loads at the end of the frame; the last request of a frame wins.
    void loadScene(std::string name);
    const std::string& activeSceneName() const { return sceneName_; }
    // Scenes loaded so far (a reload of the same scene counts), and the last serial handed out
    // before the current scene's objects were made: whatever is older and does not survive
    // loads belongs to a scene that was left.
    uint64_t sceneLoadCount() const { return sceneLoads_; }
    uint64_t sceneStartSerial() const { return sceneSerial_; }
    // Loads now, outside a frame (start-up, tests). False, with errors reported, if it fails.
    bool loadSceneNow(const std::string& name);

    // --- time -----------------------------------------------------------------------------
    double time() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : static_cast<float>(dt_); }
    static constexpr float fixedDeltaTime() { return 0.02f; }
    uint64_t frameCount() const { return frame_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Screen size in pixels (the window's drawable size, or the headless screen).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int w, int h) { screenWidth_ = w > 0 ? w : 1; screenHeight_ = h > 0 ? h : 1; }

    // --- subsystems ---------------------------------------------------------------------
    Random& random() { return random_; }
    DebugLog& log() { return log_; }
    Assets& assets() { return *assets_; }
    Settings& settings() { return *settings_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    AnimSystem& anim() { return *anim_; }
    AudioSystem& audio() { return *audio_; }
    BannerClient& banner() { return *banner_; }
    const EngineOptions& options() const { return options_; }

    // --- the frame ----------------------------------------------------------------------
    // One frame of `dt` seconds, in the order of the engine contract (input is fed before).
    void frame(double dt);

    // Hooks are called through here: a fault in one behaviour is reported, never fatal.
    template <class F> void invoke(Behaviour& b, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            hookFailed(b, hook, e.what());
        }
    }
    // Every-physics-step hooks; the physics world calls this once per fixed step.
    void runFixedUpdates();
    // Set by the physics world around each step (its hooks and its overlap and contact events),
    // so that deltaTime() reads the fixed step there.
    void setInPhysicsStep(bool on) { inFixedStep_ = on; }
    // Behaviours of an object, for the hooks that go to one object (pointer, overlaps).
    // Physics and pointer hooks also reach disabled behaviours of an active object, as in
    // mainstream engines, so a behaviour can enable itself in response.
    template <class F> void forEachBehaviour(GameObject& go, const char* hook, F&& fn);

    // Objects and components are handed out with these serials: creation order.
    uint64_t nextSerial() { return ++serial_; }

    // Scene and template instantiation, used by the asset loader.
    // Copies the trees of `roots` into the scene; references between them point to the copies.
    // With keepNames false, each root copy is named "<name>(Clone)".
    // Roots may be placed (world position, rotation) under a parent before they wake.
    std::vector<GameObject*> instantiate(const std::vector<const GameObject*>& roots, bool keepNames,
                                         Transform* parent = nullptr, const Vec3* position = nullptr,
                                         const Quat* rotation = nullptr);

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend struct Wait;
    friend struct Routine::promise_type;

    void hookFailed(Behaviour& b, const char* hook, const char* what);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runRoutines();
    void endOfFrame();
    void destroyDoomed();
    void destroyPass();
    void registerComponent(Component* c, bool runsHooks);
    void killRoutinesOf(const Behaviour* b);
    void resumeRoutine(RoutineId id, Routine::Handle h);

    EngineOptions options_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> stepping_;  // those of behaviours_ whose class has a step hook
    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    double time_ = 0;
    double dt_ = 1.0 / 60.0;
    uint64_t frame_ = 0;
    uint64_t serial_ = 0;
    uint64_t sceneLoads_ = 0;
    uint64_t sceneSerial_ = 0;
    bool inFixedStep_ = false;
    int targetFrameRate_ = 60;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;

    struct RoutineEntry {
        RoutineId id;
        Behaviour* owner;
        std::weak_ptr<char> ownerLife;
        Routine::Handle handle;
    };
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 0;
    void cutRoutine(RoutineEntry& r);
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    bool destroyPending_ = false;

    Random random_;
    DebugLog log_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AnimSystem> anim_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<BannerClient> banner_;
};

template <class F> void Engine::forEachBehaviour(GameObject& go, const char* hook, F&& fn) {
    if (!go.activeInHierarchy() || go.markedForDestroy()) return;
    // Index loop: a hook may add components to its own object.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        if (Behaviour* b = go.components()[i]->asBehaviour()) invoke(*b, hook, [&] { fn(*b); });
    }
}

}  // namespace eng
