// Everything a behaviour uses, in one include. The free functions talk to the running engine.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads/banner.h"
#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/class_state.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/settings/settings.h"

namespace eng {

// Asks for the current engine on every call, so the wrappers below keep no reference or state of
// their own.
inline Engine& engine() { return Engine::current(); }

namespace scene {
// Only files a request: the switch comes at the end of a frame, so the code after this call still
// runs in the old scene.
inline void load(const std::string& name) { engine().loadScene(name); }
inline const std::string& activeName() { return engine().activeSceneName(); }
inline GameObject* find(std::string_view name) { return engine().find(name); }
inline int countWithTag(std::string_view tag) { return engine().countWithTag(tag); }
inline GameObject* create(std::string name) { return engine().createObject(std::move(name)); }
inline GameObject* clone(const GameObject& g, Vec3 pos, Quat rot = Quat::identity(), Transform* parent = nullptr) {
    return engine().clone(g, pos, rot, parent);
}
inline void destroy(GameObject* g, double delay = 0) { engine().destroy(g, delay); }
// Picked by the pointer's static type: a component pointer asks for that component alone to go, an
// object pointer for the whole object. A bare nullptr fits both overloads and does not compile.
inline void destroy(Component* c) { engine().destroy(c); }
inline void keepAcrossLoads(GameObject* g) { engine().keepAcrossLoads(g); }
}  // namespace scene

namespace time {
inline float deltaTime() { return engine().deltaTime(); }
// Narrowing to float coarsens a long session's clock: from 131072 on, neighbouring values are 1/64
// apart, about one frame at 60 a second if counted in seconds.
inline float sinceStart() { return static_cast<float>(engine().time()); }
inline int frameCount() { return static_cast<int>(engine().frameCount()); }
inline void setTargetFrameRate(int fps) { engine().setTargetFrameRate(fps); }
}  // namespace time

namespace random {
inline int range(int a, int b) { return engine().random().range(a, b); }  // a..b, both included
// The argument types choose the overload: range(0, 1) yields the integer 0 or 1, range(0.f, 1.f) a
// fraction. Mixing them, as in range(0, 1.5f), is ambiguous and does not compile.
inline float range(float a, float b) { return engine().random().range(a, b); }
}  // namespace random

namespace settings {
inline int getInt(const std::string& key) { return engine().settings().getInt(key); }
inline void setInt(const std::string& key, int value) { engine().settings().setInt(key, value); }
}  // namespace settings

namespace resources {
inline const Image* sprite(std::string_view path) { return engine().assets().sprite(path); }
inline const AudioClip* clip(std::string_view path) { return engine().assets().clip(path); }
// The template comes back const; scene::clone accepts it as its source, which is how to get an
// object that can be changed.
inline const GameObject* objectTemplate(std::string_view path) { return engine().assets().objectTemplate(path); }
}  // namespace resources

namespace debug {
inline void log(std::string line) { engine().log().write(std::move(line)); }
}  // namespace debug

namespace screen {
inline int width() { return engine().screenWidth(); }
inline int height() { return engine().screenHeight(); }
}  // namespace screen

}  // namespace eng
