// Scenes and object templates by name: each file read once into a prototype, kept with its
// errors; the outermost file waits at its end for the sounds read ahead while it was parsed.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/assets/object_reading.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace eng {

using object_reading::severalObjects;

// Gives null if anything went wrong, so a partly built prototype is never handed on; the reasons
// are appended to `errors`.
std::unique_ptr<Prototype> Assets::parsePrototype(const nlohmann::json& j, const std::string& file, bool isTemplate,
                                                  std::vector<std::string>& errors) {
    auto proto = std::make_unique<Prototype>();
    proto->file = file;
    // Files nest, as a scene can bring in a template while it is being parsed. The innermost is at
    // the back, where objectTemplate notes the templates used. The guard below pops it on every
    // way out.
    parsing_.push_back(proto.get());
    struct Done {
        std::vector<Prototype*>& stack;
        ~Done() { stack.pop_back(); }
    } done{parsing_};
    LoadContext ctx(engine_, file);
    // The roots are still empty here. The context holds their address, so it sees the objects as
    // they are built.
    ctx.setScope(&proto->roots);
    // A template may be a lone object or a list, a scene only a list: {"name": "Coin"} is accepted
    // as a template and refused as a scene.
    if (isTemplate && severalObjects(j)) {
        buildRoots(j, ctx, *proto, "a template");
    } else if (isTemplate) {
        buildObject(j, ctx, *proto, nullptr);
    } else if (!severalObjects(j)) {
        ctx.error("expected a scene {\"objects\": [...]}");
    } else {
        buildRoots(j, ctx, *proto, "a scene");
    }
    // Has to follow the building: components are read before children and later objects, so a path
    // may name an object that did not exist when its field was read.
    ctx.resolvePending();
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    bool ok = ctx.ok();
    // This file is still on the stack, so a size of 1 means no other file is being parsed around
    // it. A nested template leaves its clips to the outermost file, whose errors then receive
    // their faults.
    if (parsing_.size() == 1 && !reading_.empty()) {  // the outermost file: its clips are all read now
        const std::size_t before = errors.size();
        finishReading(errors);
        ok = ok && errors.size() == before;
    }
    if (!ok) return nullptr;
    return proto;
}

// The slot keeps failures as well as successes: a broken file is read once, and its errors are
// given again to each caller that asks.
const Prototype* Assets::templatePrototype(const std::string& path, std::vector<std::string>& errors) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Slot<Prototype> slot;
        std::string file = fileFor("templates", path, ".json");
        nlohmann::json j;
        std::string e;
        if (!validPath(path)) {
            slot.errors.push_back("template \"" + path + "\": not a valid resource path");
        } else if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end()) {
            // If A places B and B places A, the second request for A lands here. A slot stored now
            // would stay, since emplace does not replace an entry, and the outer load's result
            // would be lost.
            errors.push_back("template \"" + path + "\" refers to itself while loading");
            return nullptr;  // not cached: the outer load decides
        } else if (!readJson(file, j, e)) {
            slot.errors.push_back("template \"" + path + "\": " + e);
        } else {
            loadingTemplates_.push_back(path);
            slot.value = parsePrototype(j, file, true, slot.errors);
            loadingTemplates_.pop_back();
        }
        it = templates_.emplace(path, std::move(slot)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.value.get();
}

const GameObject* Assets::objectTemplate(const std::string& path, std::vector<std::string>& errors) {
    const Prototype* p = templatePrototype(path, errors);
    // Noted only while a file is being parsed, on the innermost one; a call from running game code
    // finds the stack empty.
    if (p && !parsing_.empty()) parsing_.back()->templates.push_back(p);
    // A template with an empty "objects" list loads without fault but has nothing to clone, so
    // null can come back with no error added.
    if (!p || p->roots.empty()) return nullptr;
    if (p->roots.size() > 1) {
        // Behaviours clone one object; a template of several is only placed in files.
        errors.push_back("template \"" + path + "\" holds several objects (" + std::to_string(p->roots.size()) +
                         "); only a template of one object can be cloned");
        return nullptr;
    }
    return p->roots.front();
}

// A template already loaded with one root is returned without building a string or an error list.
// Anything else takes the full path, and a failed one is reported again at each call.
const GameObject* Assets::objectTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end() && it->second.value && it->second.value->roots.size() == 1)
        return it->second.value->roots.front();
    std::vector<std::string> errors;
    const GameObject* t = objectTemplate(std::string(path), errors);
    for (auto& e : errors) reportError(e);
    return t;
}

const ScenePrototype* Assets::scene(const std::string& name, std::vector<std::string>& errors) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Slot<Prototype> slot;
        std::string file = fileFor("scenes", name, ".json");
        nlohmann::json j;
        std::string e;
        if (!validPath(name)) {
            slot.errors.push_back("scene \"" + name + "\": not a valid scene name");
        } else if (!readJson(file, j, e)) {
            slot.errors.push_back("scene \"" + name + "\": " + e);
        } else {
            slot.value = parsePrototype(j, file, false, slot.errors);
        }
        // Stored even when the value is null, so checkWarnings can go over the scenes after
        // checkAll without reading any file a second time.
        it = scenes_.emplace(name, std::move(slot)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.value.get();
}

const ScenePrototype* Assets::scene(const std::string& name) {
    std::vector<std::string> errors;
    const ScenePrototype* s = scene(name, errors);
    for (auto& e : errors) reportError(e);
    return s;
}

}  // namespace eng
