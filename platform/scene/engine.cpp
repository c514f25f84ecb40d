#include "platform/scene/engine.h"

#include <algorithm>
#include <cstdio>

#include "platform/ads/banner.h"
#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/class_state.h"
#include "platform/scene/fields.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::hasCurrent() { return g_current != nullptr; }

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // A new engine is a new run of the app: class-wide values start again, and nothing keeps
    // a handle into an engine that went before.
    classstate::resetAll();
    g_current = this;
    random_.seed(options_.seed);
    assets_ = std::make_unique<Assets>(*this, options_.assetDir);
    settings_ = std::make_unique<Settings>(options_.settingsDir);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    input_ = std::make_unique<Input>(*this);
    anim_ = std::make_unique<AnimSystem>(*this);
    audio_ = std::make_unique<AudioSystem>(*this, options_.virtualAudio);
    banner_ = std::make_unique<BannerClient>();
}

Engine::~Engine() {
    // Everything goes, surviving objects too; systems see each component leave.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    for (auto& o : objects_) o->doomed_ = true;
    for (auto& o : objects_) {
        o->inScene_ = false;
        for (auto& c : o->components_) c->refreshLive();
        o->transform_.refreshLive();
    }
    for (auto& o : objects_)
        for (auto& c : o->components_) c->onDestroyed();
    behaviours_.clear();
    stepping_.clear();
    objects_.clear();
    banner_.reset();
    audio_.reset();
    anim_.reset();
    input_.reset();
    physics_.reset();
    settings_.reset();
    assets_.reset();
    if (g_current == this) g_current = nullptr;
}

// --- scene graph ------------------------------------------------------------------------------

GameObject* Engine::createObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->transform_.setParentRaw(parent);
    raw->inScene_ = true;
    raw->refreshLive();
    return raw;
}

GameObject* Engine::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name && o->inScene_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

int Engine::countWithTag(std::string_view tag) const {
    int n = 0;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->inScene_ && o->activeInHierarchy()) ++n;
    return n;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->inScene_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Engine::registerComponent(Component* c, bool runsHooks) {
    c->serial_ = nextSerial();
    // Templates and scene prototypes never run; only objects of the scene get hooks.
    if (runsHooks)
        if (Behaviour* b = c->asBehaviour()) {
            behaviours_.push_back(b);
            if (b->classInfo().stepHook) stepping_.push_back(b);
        }
}

namespace {
void collectTree(const GameObject& root, std::vector<const GameObject*>& out) {
    out.push_back(&root);
    const Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) collectTree(t.child(i)->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> Engine::instantiate(const std::vector<const GameObject*>& roots, bool keepNames,
                                             Transform* parent, const Vec3* position, const Quat* rotation) {
    std::vector<const GameObject*> sources;
    for (const GameObject* r : roots) collectTree(*r, sources);

    // Pass 1: the objects and their components, so that every reference has a target.
    CloneMap map;
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    for (const GameObject* src : sources) {
        auto go = std::make_unique<GameObject>(this, src->name_);
        GameObject* dst = go.get();
        objects_.push_back(std::move(go));
        dst->tag_ = src->tag_;
        dst->layer_ = src->layer_;
        dst->activeSelf_ = src->activeSelf_;
        dst->transform_.localPosition_ = src->transform_.localPosition_;
        dst->transform_.localRotation_ = src->transform_.localRotation_;
        dst->transform_.localScale_ = src->transform_.localScale_;
        map[src] = dst;
        map[&src->transform_] = &dst->transform_;
        for (auto& sc : src->components_) {
            std::unique_ptr<Component> c = sc->cls_->create();
            c->owner_ = dst;
            c->cls_ = sc->cls_;
            c->enabled_ = sc->enabled_;
            map[sc.get()] = c.get();
            Component* raw = c.get();
            dst->components_.push_back(std::move(c));
            registerComponent(raw, true);
        }
        copies.push_back(dst);
    }
    // The hierarchy, as in the source.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Transform* sp = sources[i]->transform_.parent();
        auto it = sp ? map.find(sp) : map.end();
        if (it != map.end()) copies[i]->transform_.setParentRaw(static_cast<Transform*>(it->second));
    }
    // Pass 2: public fields, with references into the copied trees pointing to the copies.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto& sc = sources[i]->components_;
        auto& dc = copies[i]->components_;
        for (std::size_t k = 0; k < sc.size(); ++k)
            for (const FieldInfo& f : sc[k]->cls_->fields) f.copy(*dc[k], *sc[k], map);
    }
    // Roots go where they are asked for before they wake, so on creation hooks see their place.
    // Under a parent a copy keeps its own local scale, as in mainstream engines.
    std::vector<GameObject*> rootCopies;
    for (const GameObject* r : roots) {
        auto* dst = static_cast<GameObject*>(map[r]);
        if (!keepNames) dst->name_ += "(Clone)";
        if (parent) dst->transform_.setParentRaw(parent);
        if (position) dst->transform_.setPosition(*position);
        if (rotation) dst->transform_.setRotation(*rotation);
        rootCopies.push_back(dst);
    }
    // Pass 3: into the scene; on creation hooks run now, in creation order.
    for (GameObject* c : copies) c->inScene_ = true;
    for (GameObject* r : rootCopies) r->refreshLive();
    return rootCopies;
}

GameObject* Engine::clone(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
    return instantiate({&source}, false, parent, &position, &rotation).front();
}

GameObject* Engine::clone(const GameObject& source) {
    return clone(source, source.transform().position(), source.transform().rotation(), nullptr);
}

void Engine::destroy(GameObject* object, double delay) {
    if (!object || !object->inScene_) return;
    if (delay > 0) {
        delayed_.push_back({Ref<GameObject>(object), time_ + delay});
        return;
    }
    std::vector<const GameObject*> tree;
    collectTree(*object, tree);
    for (const GameObject* g : tree) const_cast<GameObject*>(g)->doomed_ = true;
    destroyPending_ = true;
}

void Engine::destroy(Component* component) {
    if (!component) return;
    if (component == &component->gameObject().transform()) return destroy(&component->gameObject());
    // Components go at the end of the frame too; until then they keep working.
    pendingComponentDestroys_.push_back(Ref<Component>(component));
    destroyPending_ = true;
}

void Engine::keepAcrossLoads(GameObject* object) {
    if (!object) return;
    // Only a root survives on its own; a child goes with its root.
    object->transform_.root()->gameObject().survives_ = true;
}

// --- scenes -----------------------------------------------------------------------------------

void Engine::loadScene(std::string name) {
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
}

bool Engine::loadSceneNow(const std::string& name) {
    const ScenePrototype* proto = assets_->scene(name);
    if (!proto) return false;
    // Objects made by end hooks while the old scene leaves go with it too.
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        for (auto& o : objects_)
            if (!o->transform_.root()->gameObject().survives_ && !o->doomed_) {
                o->doomed_ = true;
                any = true;
            }
        if (!any) break;
        destroyPending_ = true;
        destroyDoomed();
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.object; }),
                   delayed_.end());
    sceneName_ = name;
    ++sceneLoads_;
    sceneSerial_ = serial_;
    std::vector<const GameObject*> roots;
    for (GameObject* r : proto->roots) roots.push_back(r);
    instantiate(roots, true, nullptr);
    assets_->enterScene(*proto);
    return true;
}

// --- the frame --------------------------------------------------------------------------------

void Engine::frame(double dt) {
    g_current = this;
    ++frame_;
    dt_ = dt;
    time_ += dt;
    input_->beginFrame();          // 1
    runStarts();                   // 2
    physics_->simulate(dt);        // 3 (calls runFixedUpdates per step)
    input_->dispatchPointer();     // 4
    runUpdates();                  // 5
    runRoutines();                 // 6
    anim_->advance(dt);            // 7
    runLateUpdates();              // 8
    physics_->beginNewOverlaps();  // 9 (colliders made or enabled in the frame begin their overlaps)
    endOfFrame();                  // 10
    audio_->advance(dt);
    assets_->pump();
}

void Engine::hookFailed(Behaviour& b, const char* hook, const char* what) {
    reportError(b.classInfo().name + " on \"" + b.gameObject().path() + "\", " + hook + ": " + what);
}

void Engine::runStarts() {
    // Behaviours added by on start hooks start at the next frame, like any made mid-frame.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->live()) continue;
        b->started_ = true;
        invoke(*b, "on start", [b] { b->start(); });
    }
}

void Engine::runFixedUpdates() {
    for (std::size_t i = 0; i < stepping_.size(); ++i) {
        Behaviour* b = stepping_[i];
        if (b && b->started_ && b->live()) invoke(*b, "every physics step", [b] { b->fixedUpdate(); });
    }
}

void Engine::runUpdates() {
    const std::size_t n = behaviours_.size();  // behaviours made during the frame start next frame
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->live()) invoke(*b, "every frame", [b] { b->update(); });
    }
}

void Engine::runLateUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->live()) invoke(*b, "after every frame", [b] { b->lateUpdate(); });
    }
}

// --- timed routines ---------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        reportError(std::string("timed routine: ") + e.what());
    } catch (...) {
        reportError("timed routine: unknown failure");
    }
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    Engine& e = Engine::current();
    h.promise().wakeAt = e.time() + seconds;
    h.promise().wakeFrame = e.frameCount() + 1;
}

// Runs a routine up to its next wait. A routine stopped while it runs (by itself, by a
// routine it started, by its object going inactive) is only cut off there, and freed here
// once it is off the stack.
void Engine::resumeRoutine(RoutineId id, Routine::Handle h) {
    h.promise().running = true;
    h.resume();
    h.promise().running = false;
    for (auto& r : routines_)
        if (r.id == id) {
            if (h.done() || !r.owner) {
                h.destroy();
                r.handle = {};
            }
            return;
        }
}

RoutineId Behaviour::startRoutine(Routine r) {
    Routine::Handle h = r.release();
    if (!h) return 0;
    Engine& e = engine();
    if (!gameObject().activeInHierarchy() || !gameObject().inScene()) {
        h.destroy();  // as in mainstream engines, an inactive object cannot start one
        return 0;
    }
    RoutineId id = ++e.nextRoutineId_;
    e.routines_.push_back({id, this, lifeToken(), h});
    e.resumeRoutine(id, h);  // runs up to its first wait
    return id;
}

void Engine::cutRoutine(RoutineEntry& r) {
    if (!r.handle) return;
    if (r.handle.promise().running) {
        r.owner = nullptr;  // freed when it next waits or ends
        return;
    }
    r.handle.destroy();
    r.handle = {};
}

void Behaviour::stopRoutine(RoutineId id) {
    Engine& e = engine();
    for (auto& r : e.routines_)
        if (r.id == id && r.owner == this) e.cutRoutine(r);
}

void Behaviour::stopAllRoutines() { engine().killRoutinesOf(this); }

void Engine::killRoutinesOf(const Behaviour* b) {
    for (auto& r : routines_)
        if (r.owner == b) cutRoutine(r);
}

void Engine::runRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& r = routines_[i];
        if (!r.handle || r.handle.promise().running) continue;
        if (!r.owner || r.ownerLife.expired()) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        auto& p = r.handle.promise();
        if (frame_ < p.wakeFrame || time_ + 1e-6 < p.wakeAt) continue;
        resumeRoutine(r.id, r.handle);  // may grow routines_: r is not used after this
    }
    // Only those off the stack go; a routine started by a running one keeps its place.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.handle; }),
                    routines_.end());
}

// --- end of frame -----------------------------------------------------------------------------

void Engine::endOfFrame() {
    for (auto& d : delayed_)
        if (d.object && time_ + 1e-6 >= d.at) {
            destroy(d.object.get());
            d.object.reset();
        }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.object; }),
                   delayed_.end());
    if (destroyPending_) destroyDoomed();
    if (hasPendingScene_) {
#ifdef __EMSCRIPTEN__
        // Its pack is on its way: this scene goes on as it is, and the load comes once it is in.
        if (!assets_->sceneArrived(pendingScene_)) return;
#endif
        hasPendingScene_ = false;
        std::string name = std::move(pendingScene_);
        if (!loadSceneNow(name)) reportError("scene \"" + name + "\" could not be loaded; staying in \"" + sceneName_ + "\"");
    }
}

void Engine::destroyDoomed() {
    // Leaving runs end hooks (overlaps, contacts) that may create objects or destroy more; what
    // they destroy goes in a further pass, so every object leaves the scene before it is freed.
    for (int pass = 0; destroyPending_ && pass < 16; ++pass) destroyPass();
    if (destroyPending_) reportError("objects keep destroying each other as they leave; the rest go next frame");
}

void Engine::destroyPass() {
    destroyPending_ = false;
    // Single components first.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        GameObject& go = c->gameObject();
        if (go.doomed_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            killRoutinesOf(b);
            std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
            std::replace(stepping_.begin(), stepping_.end(), b, static_cast<Behaviour*>(nullptr));
        }
        c->enabled_ = false;
        c->refreshLive();
        c->onDestroyed();
        auto& v = go.components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                v.end());
    }

    // The objects of this pass: those doomed now, not those that hooks doom while they leave.
    std::vector<GameObject*> leaving;
    for (auto& o : objects_)
        if (o->doomed_) {
            o->leaving_ = true;
            leaving.push_back(o.get());
        }
    if (leaving.empty()) return;
    for (GameObject* o : leaving)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) killRoutinesOf(b);
    // Leave the scene first, so every system reports ends while both sides still exist.
    for (GameObject* o : leaving) {
        o->inScene_ = false;
        for (std::size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->refreshLive();
        o->transform_.refreshLive();
    }
    for (GameObject* o : leaving)
        for (std::size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->onDestroyed();
    auto left = [](Behaviour* b) { return !b || b->gameObject().leaving_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), left), behaviours_.end());
    stepping_.erase(std::remove_if(stepping_.begin(), stepping_.end(), left), stepping_.end());
    // An object may hang under a leaving one only if it was put there after the destroy call;
    // cut it loose rather than free it unannounced.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->leaving_ && o->transform_.parent() && o->transform_.parent()->gameObject().leaving_)
            o->transform_.setParent(nullptr, true);
    }
    std::vector<std::unique_ptr<GameObject>> keep;
    std::vector<std::unique_ptr<GameObject>> gone;
    keep.reserve(objects_.size());
    for (auto& o : objects_) (o->leaving_ ? gone : keep).push_back(std::move(o));
    objects_ = std::move(keep);
    gone.clear();
}

}  // namespace eng
