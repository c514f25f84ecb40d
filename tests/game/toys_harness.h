// Test harness for the toy room's games: an engine on the built game content, a child's hand
// (press, drag, let go at world points), objects by name, and small scenes built from JSON.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/render/image.h"

namespace toytest {

// One run of the app at 60 frames a second.
class Mesa {
public:
    Mesa() {
        eng::EngineOptions o;
        o.assetDir = GAME_ASSETS;
        engine_ = std::make_unique<eng::Engine>(o);
    }
    eng::Engine& e() { return *engine_; }

    // The real scene, as the room opens it.
    bool cena(const std::string& nome) { return engine_->loadSceneNow(nome); }
    // Objects from JSON text, added to the running scene as a scene file would be read.
    std::vector<std::string> montar(const std::string& texto) {
        std::vector<std::string> erros;
        auto proto = engine_->assets().parsePrototype(nlohmann::json::parse(texto), "inline.json", false, erros);
        if (proto) {
            std::vector<const eng::GameObject*> raizes(proto->roots.begin(), proto->roots.end());
            engine_->instantiate(raizes, true);
            guardados_.push_back(std::move(proto));
        }
        return erros;
    }
    // A camera like every game scene's, for scenes built in a test.
    void camera() {
        auto erros = montar(R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "minHalfWidth": 8.9}]}]})");
        ASSERT_TRUE(erros.empty());
    }

    void quadros(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    eng::GameObject* achar(const std::string& nome) { return engine_->find(nome); }
    // Every active object of that name, in creation order.
    std::vector<eng::GameObject*> todos(const std::string& nome) {
        std::vector<eng::GameObject*> v;
        for (auto& o : engine_->objects())
            if (o->name() == nome && o->inScene() && o->activeInHierarchy() && !o->markedForDestroy()) v.push_back(o.get());
        return v;
    }

    static eng::Vec2 tela(eng::Vec2 mundo) {
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return mundo;
        eng::Vec3 s = cam->worldToScreen({mundo.x, mundo.y, 0});
        return {s.x, s.y};
    }
    static eng::Vec2 xy(const eng::GameObject* g) {
        eng::Vec3 p = g->transform().position();
        return {p.x, p.y};
    }

    // The finger goes down (this frame gets the press), moves (each frame a drag), comes up.
    void apertar(eng::Vec2 mundo) {
        engine_->input().pointerDown(tela(mundo));
        quadros();
    }
    void mover(eng::Vec2 mundo, int passos = 1) {
        eng::Vec2 de = engine_->input().pointerWorld();
        for (int i = 1; i <= passos; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(passos);
            engine_->input().pointerMove(tela(de + (mundo - de) * t));
            quadros();
        }
    }
    void soltar() {
        engine_->input().pointerUp();
        quadros();
    }
    void tocar(eng::Vec2 mundo) {
        apertar(mundo);
        soltar();
    }
    // Press on `de`, slide to `para` over `passos` frames, hold there `espera` frames, let go.
    void arrastar(eng::Vec2 de, eng::Vec2 para, int passos = 12, int espera = 6) {
        apertar(de);
        mover(para, passos);
        quadros(espera);
        soltar();
    }

private:
    std::unique_ptr<eng::Engine> engine_;
    std::vector<std::unique_ptr<eng::Prototype>> guardados_;
};

inline eng::SpriteRenderer* sr(eng::GameObject* g) { return g->getComponent<eng::SpriteRenderer>(); }
inline eng::AudioSource* som(eng::GameObject* g) { return g->getComponent<eng::AudioSource>(); }
inline eng::Animator* anim(eng::GameObject* g) { return g->getComponent<eng::Animator>(); }
inline std::string clipe(eng::AudioSource* a) { return a && a->clip() ? a->clip()->path : ""; }
inline std::string imagem(eng::SpriteRenderer* s) { return s && s->sprite() ? s->sprite()->path : ""; }

}  // namespace toytest
