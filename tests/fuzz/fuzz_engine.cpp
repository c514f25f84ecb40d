#include "fuzz_engine.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/log.h"

namespace fuzzing {

eng::Engine& engine() {
    static std::unique_ptr<eng::Engine> e = [] {
        eng::EngineOptions o;
        const char* dir = std::getenv("TOYBOX_FUZZ_ASSETS");
        o.assetDir = dir && *dir ? dir : GAME_ASSETS;
        return std::make_unique<eng::Engine>(o);
    }();
    return *e;
}

void clearScene() {
    eng::Engine& e = engine();
    std::vector<eng::GameObject*> roots;
    for (auto& o : e.objects())
        if (!o->transform().parent()) roots.push_back(o.get());
    for (eng::GameObject* r : roots) e.destroy(r);
    e.frame(0);
}

}  // namespace fuzzing
