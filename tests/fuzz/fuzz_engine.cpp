/*
 * Gives the fuzz targets one engine for the whole process and the steps around each input: parsing
 * the text, checking the transforms and emptying the scene. Because the engine outlives an input,
 * a target that creates objects has to call clearScene before it returns.
 */
#include "fuzz_engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace fuzzing {

eng::Engine& engine() {
    static std::unique_ptr<eng::Engine> e = [] {
        eng::EngineOptions o;
        const char* dir = std::getenv("TOYBOX_FUZZ_ASSETS");
        // An empty variable counts as unset and falls back to GAME_ASSETS.
        o.assetDir = dir && *dir ? dir : GAME_ASSETS;
        return std::make_unique<eng::Engine>(o);
    }();
    return *e;
}

bool readJson(const uint8_t* data, std::size_t size, nlohmann::json& out) {
    try {
        out = eng::parseJson(text(data, size));
    } catch (const nlohmann::json::parse_error&) {
        return false;
    }
    return true;
}

void clearScene() {
    eng::Engine& e = engine();
    // Roots are collected first, so destroy is not called while the loop walks the engine's own
    // list.
    std::vector<eng::GameObject*> roots;
    for (auto& o : e.objects())
        if (!o->transform().parent()) roots.push_back(o.get());
    for (eng::GameObject* r : roots) e.destroy(r);
    e.frame(0);
}

void expectFiniteTransforms() {
    auto finite = [](eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (auto& o : engine().objects()) {
        const eng::Transform& t = o->transform();
        // Local values are tested, so the path printed is that of the object holding the bad
        // number, not a child inheriting it.
        const eng::Quat q = t.localRotation();
        if (!finite(t.localPosition()) || !finite(t.localScale()) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
            !std::isfinite(q.z) || !std::isfinite(q.w)) {
            std::fprintf(stderr, "object \"%s\" has a transform that is not finite\n", o->path().c_str());
            __builtin_trap();
        }
    }
}

}  // namespace fuzzing
