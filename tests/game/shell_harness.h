// Test harness for the app shell: an engine on the built game content, frames on demand,
// taps and fingers at world points, objects by name.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/api.h"
#include "shell/musica.h"

namespace shelltest {

inline std::string content() { return GAME_ASSETS; }

// A fresh temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("toybox-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// One run of the app: an engine on the game content with a settings folder of its own (or a
// shared one, for runs that follow each other).
class AppRun {
public:
    explicit AppRun(const std::string& settingsDir = "") {
        // Class-wide state lives for a whole run of the app; a test is a new run.
        musica::_instance.reset();
        eng::EngineOptions o;
        o.assetDir = content();
        o.settingsDir = settingsDir;
        engine_ = std::make_unique<eng::Engine>(o);
    }
    eng::Engine& e() { return *engine_; }
    eng::Engine* operator->() { return engine_.get(); }

    bool load(const std::string& scene) { return engine_->loadSceneNow(scene); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    // Frames until the active scene is `scene`; false if it never comes within `limit` frames.
    bool runUntilScene(const std::string& scene, int limit = 1200) {
        for (int i = 0; i < limit && engine_->activeSceneName() != scene; ++i) frames();
        return engine_->activeSceneName() == scene;
    }
    eng::GameObject* find(const std::string& name) { return engine_->find(name); }
    const std::string& scene() { return engine_->activeSceneName(); }

    static eng::Vec2 screenOf(eng::Vec2 world) {
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return world;
        eng::Vec3 s = cam->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // A finger or the mouse goes down at a world point, and comes up a frame later.
    void press(eng::Vec2 world) {
        engine_->input().pointerDown(screenOf(world));
        frames();
    }
    void release() {
        engine_->input().pointerUp();
        frames();
    }
    void tap(eng::Vec2 world) {
        press(world);
        release();
    }
    // Taps the middle of a named object; fails the test if there is none.
    void tapObject(const std::string& name) {
        eng::GameObject* g = find(name);
        ASSERT_NE(g, nullptr) << "no active object \"" << name << "\" in scene " << scene();
        eng::Vec3 p = g->transform().position();
        tap({p.x, p.y});
    }

    // Every object in the scene that carries a behaviour of that class.
    std::vector<eng::GameObject*> withBehaviour(const std::string& cls) {
        std::vector<eng::GameObject*> out;
        for (auto& o : engine_->objects()) {
            if (!o->inScene() || o->markedForDestroy()) continue;
            for (auto& c : o->components())
                if (c->classInfo().name == cls) {
                    out.push_back(o.get());
                    break;
                }
        }
        return out;
    }
    template <class T> T* behaviourOn(const std::string& objectName) {
        eng::GameObject* g = find(objectName);
        return g ? g->getComponent<T>() : nullptr;
    }

private:
    std::unique_ptr<eng::Engine> engine_;
};

// Builds objects from JSON text into the running scene, as a scene file would be read.
class Inline {
public:
    explicit Inline(eng::Engine& e) : e_(e) {}
    std::vector<std::string> add(const std::string& text) {
        std::vector<std::string> errors;
        auto proto = e_.assets().parsePrototype(nlohmann::json::parse(text), "inline.json", false, errors);
        if (proto) {
            std::vector<const eng::GameObject*> roots(proto->roots.begin(), proto->roots.end());
            e_.instantiate(roots, true);
            kept_.push_back(std::move(proto));
        }
        return errors;
    }

private:
    eng::Engine& e_;
    std::vector<std::unique_ptr<eng::Prototype>> kept_;
};

inline std::vector<std::string> allScenes() {
    std::vector<std::string> s = {"splash", "menu", "quarto1", "quarto2", "quarto3", "quarto4"};
    for (int r = 1; r <= 4; ++r)
        for (int g = 1; g <= 10; ++g) s.push_back("jogo" + std::to_string(r) + "_" + std::to_string(g));
    return s;
}

}  // namespace shelltest
