// A template placed in a file ({"template": "NAME", ...}): its parts built from its own file,
// given the placement's own values, changed by "overrides", and joined to the placing file.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/assets/object_reading.h"
#include "platform/scene/engine.h"

namespace eng {

using namespace object_reading;

namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// Every object of a placed template that an override's path names: from the root of a template
// of one object ("." is the root), or from the roots of a template of several.
std::vector<GameObject*> objectsAt(const std::vector<GameObject*>& roots, bool oneRoot, const std::string& path) {
    std::vector<GameObject*> level;
    std::vector<std::string> parts;
    if (oneRoot) {
        level = roots;
        if (path != ".") parts = splitPath(path);
    } else {
        parts = splitPath(path);
        for (GameObject* r : roots)
            if (r->name() == parts.front()) level.push_back(r);
        parts.erase(parts.begin());
    }
    for (auto& part : parts) {
        std::vector<GameObject*> next;
        for (GameObject* o : level)
            for (std::size_t i = 0; i < o->transform().childCount(); ++i)
                if (GameObject& c = o->transform().child(i)->gameObject(); c.name() == part) next.push_back(&c);
        level = std::move(next);
    }
    return level;
}

// A placement adds nothing of its own, and a template of several objects takes no values of
// its own either: those go to one of its objects through overrides.
void checkPlacementKeys(const nlohmann::json& j, LoadContext& ctx, const std::string& name, bool several) {
    for (auto& [k, v] : j.items()) {
        if (k == "components" || k == "children") {
            ctx.error("a template instance cannot add \"" + k + "\"");
        } else if (several && isValueKey(k)) {
            ctx.push(k);
            ctx.error("template \"" + name + "\" holds several objects, so it takes no \"" + k +
                      "\" of its own; set it on one of them through \"overrides\"");
            ctx.pop();
        }
    }
}

// The placed parts join the placing file: under the placing object, or as roots of the file.
void adopt(Prototype& placed, Prototype& proto, Transform* parent) {
    for (GameObject* root : placed.roots) {
        if (parent) root->transform().setParent(parent, false);
        else proto.roots.push_back(root);
    }
    for (auto& o : placed.all) proto.all.push_back(std::move(o));
}

}  // namespace

bool Assets::readPlacedTemplate(const nlohmann::json& j, LoadContext& ctx, std::string& name, std::string& file,
                                nlohmann::json& tj) {
    ctx.push("template");
    name = j["template"].is_string() ? j["template"].get<std::string>() : std::string();
    std::string error, e;
    if (name.empty() || !validPath(name)) {
        error = "expected a template name";
    } else if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) != loadingTemplates_.end()) {
        error = "template \"" + name + "\" contains itself";
    } else {
        file = fileFor("templates", name, ".json");
        if (!readJson(file, tj, e)) error = "template \"" + name + "\": " + e;
    }
    if (!error.empty()) ctx.error(error);
    ctx.pop();
    return error.empty();
}

void Assets::buildPlacedParts(const nlohmann::json& tj, const std::string& file, const std::string& name,
                              bool several, LoadContext& ctx, Prototype& placed) {
    // The template's own references name objects from its own roots.
    LoadContext inner(engine_, file);
    loadingTemplates_.push_back(name);
    LoadContext::Scope scope;
    inner.setScope(&scope);
    if (several) buildRoots(tj, inner, placed, "a template");
    else buildObject(tj, inner, placed, nullptr);
    loadingTemplates_.pop_back();
    scope = placed.roots;
    inner.resolvePending();
    for (auto& err : inner.errors()) ctx.error(err);
}

void Assets::placeTemplate(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, Transform* parent) {
    std::string name, file;
    nlohmann::json tj;
    if (!readPlacedTemplate(j, ctx, name, file, tj)) return;
    const bool several = severalObjects(tj);
    checkPlacementKeys(j, ctx, name, several);
    Prototype placed;
    buildPlacedParts(tj, file, name, several, ctx, placed);
    if (placed.roots.empty()) return;
    if (!several) readObjectHeader(j, ctx, *placed.roots.front());
    if (j.contains("overrides")) applyOverrides(j["overrides"], ctx, name, placed.roots, !several);
    adopt(placed, proto, parent);
}

void Assets::applyOverrides(const nlohmann::json& ov, LoadContext& ctx, const std::string& templateName,
                            const std::vector<GameObject*>& roots, bool oneRoot) {
    ctx.push("overrides");
    if (!ov.is_object()) {
        ctx.error(std::string("expected {\"OBJECT PATH\": {...}, ...}, got ") + jsonTypeName(ov));
        ctx.pop();
        return;
    }
    // Every path names an object as the template file has it, before any override renames one.
    std::vector<std::pair<std::string, GameObject*>> targets;
    for (auto& [path, v] : ov.items()) {
        ctx.push(path);
        std::vector<GameObject*> found = objectsAt(roots, oneRoot, path);
        if (found.empty()) {
            std::string hint = oneRoot ? " (paths start below its root; \".\" is the root)"
                                       : " (paths start with the name of one of its roots)";
            ctx.error("no object \"" + path + "\" in template \"" + templateName + "\"" + hint);
        } else if (found.size() > 1) {
            ctx.error("\"" + path + "\" names " + std::to_string(found.size()) + " objects in template \"" +
                      templateName + "\"; an override needs exactly one");
        } else if (!v.is_object()) {
            ctx.error(std::string("expected the values and components to set {...}, got ") + jsonTypeName(v));
        } else {
            targets.emplace_back(path, found.front());
        }
        ctx.pop();
    }
    for (auto& [path, go] : targets) {
        ctx.push(path);
        overrideObject(ov[path], ctx, path, *go);
        ctx.pop();
    }
    ctx.pop();
}

void Assets::overrideObject(const nlohmann::json& v, LoadContext& ctx, const std::string& path, GameObject& go) {
    // A reference set here names objects of the placing file; "." is the overridden object.
    GameObject* savedSelf = ctx.self();
    ctx.setSelf(&go);
    for (auto& [key, val] : v.items()) {
        if (isValueKey(key)) continue;
        ctx.push(key);
        if (key == "components" || key == "children" || key == "template" || key == "overrides") {
            ctx.error("an override cannot add \"" + key + "\"");
        } else if (!val.is_object()) {
            ctx.error("unknown key \"" + key + "\" of an override (it sets name, tag, layer, active, position, "
                      "rotation, scale, or a component's fields by its type: {\"SpriteRenderer\": {...}})");
        } else {
            // "Type" is the object's first component of that class, "Type#2" its second.
            std::string type = key;
            std::size_t nth = 1;
            bool numbered = true;
            if (std::size_t hash = key.find('#'); hash != std::string::npos) {
                type = key.substr(0, hash);
                std::string n = key.substr(hash + 1);
                numbered = !n.empty() && n.size() < 4 && std::all_of(n.begin(), n.end(), ::isdigit) && std::stoi(n) >= 1;
                if (numbered) nth = static_cast<std::size_t>(std::stoi(n));
            }
            const ClassInfo* cls = numbered ? componentClass(type) : nullptr;
            Component* comp = nullptr;
            std::size_t count = 0;
            for (std::size_t i = 0; cls && i < go.components().size(); ++i) {
                Component& c = *go.components()[i];
                if (std::type_index(typeid(c)) == cls->type && ++count == nth) comp = &c;
            }
            if (!numbered) {
                ctx.error("expected a component type, or TYPE#N for its Nth component of that type (N from 1)");
            } else if (!cls) {
                ctx.error("unknown class \"" + type + "\"");
            } else if (!comp) {
                ctx.error("object \"" + path + "\" has " +
                          (count == 0 ? std::string("no ") + type : "only " + std::to_string(count) + " " + type));
            } else {
                readComponentFields(val, ctx, *cls, *comp, false);
            }
        }
        ctx.pop();
    }
    readObjectHeader(v, ctx, go);
    ctx.setSelf(savedSelf);
}

}  // namespace eng
