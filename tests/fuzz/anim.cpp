// A state machine file (anim/NAME.json): read, then every state of an accepted one played on an
// object for a few frames, as an Animator plays it.
#include <nlohmann/json.hpp>

#include "fuzz_engine.h"
#include "platform/anim/animator.h"
#include "platform/scene/fields.h"
#include "platform/render/sprite_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    nlohmann::json j;
    if (!fuzzing::readJson(data, size, j)) return 0;
    eng::Engine& e = fuzzing::engine();
    eng::LoadContext ctx(e, "anim/fuzz.json");
    auto c = eng::parseAnimController(j, ctx);
    if (!ctx.ok()) return 0;
    eng::GameObject* go = e.createObject("animado");
    e.createObject("filho", &go->transform());
    go->addComponent<eng::SpriteRenderer>();
    auto* anim = go->addComponent<eng::Animator>();
    anim->setController(c.get());
    for (auto& st : c->states) {
        anim->playFromStart(st.name);
        for (int i = 0; i < 4; ++i) {
            anim->advance(0.3f);
            anim->writeProperties();
            fuzzing::expectFiniteTransforms();
        }
        (void)anim->normalizedTime();
    }
    for (auto& t : c->triggers) anim->setTrigger(t);
    anim->advance(0.1f);
    anim->writeProperties();
    fuzzing::clearScene();
    return 0;
}
