// Reading an object from a scene or template file: its own values, its components and their
// fields, its children; a placed template is handed to the placement (template_placement.cpp).
#include "platform/assets/object_reading.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/scene/engine.h"

namespace eng {

namespace object_reading {

namespace {

// The object's own values, as a placement or an override sets them.
const char* const kValueKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

// A key the JSON lacks leaves that part of the transform as it was, so an override of "position"
// alone keeps rotation and scale. Each push has its pop on the way out, whichever form the value
// took.
bool readTransformValues(const nlohmann::json& j, LoadContext& ctx, Transform& t) {
    bool ok = true;
    if (j.contains("position")) {
        ctx.push("position");
        FieldTraits<Vec3>::read(j["position"], ctx, [&](Vec3 v) { t.setLocalPosition(v); });
        ctx.pop();
    }
    if (j.contains("rotation")) {
        ctx.push("rotation");
        const auto& r = j["rotation"];
        float f = 0;
        // A bare number is a turn about z: 90 is set as {0, 0, 90}. Any other value has to read as
        // a Vec3.
        if (r.is_number()) {
            if (readFloat(r, ctx, f)) t.setLocalEulerAngles({0, 0, f});
        }
        else FieldTraits<Vec3>::read(r, ctx, [&](Vec3 v) { t.setLocalEulerAngles(v); });
        ctx.pop();
    }
    if (j.contains("scale")) {
        ctx.push("scale");
        const auto& s = j["scale"];
        float f = 0;
        // A number scales x and y alike and a list of two sets them apart, both with z at 1: 2
        // gives {2, 2, 1} and [2, 3] gives {2, 3, 1}. The list of two has to be picked out before
        // the Vec3 case, which takes all the rest.
        if (s.is_number()) {
            if (readFloat(s, ctx, f)) t.setLocalScale({f, f, 1});
        }
        else if (s.is_array() && s.size() == 2) FieldTraits<Vec2>::read(s, ctx, [&](Vec2 v) { t.setLocalScale({v.x, v.y, 1}); });
        else FieldTraits<Vec3>::read(s, ctx, [&](Vec3 v) { t.setLocalScale(v); });
        ctx.pop();
    }
    return ok;
}

// Joins the registered names with commas for the unknown-field error, or gives "none" for a class
// without fields.
std::string fieldList(const ClassInfo& cls) {
    std::string s;
    for (auto& f : cls.fields) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

}  // namespace

// The list test matters to buildRoots, which indexes "objects" without looking again. A template
// whose "objects" is no list is read as a single object, and canBuild then reports the key as
// unknown.
bool severalObjects(const nlohmann::json& j) { return j.is_object() && j.contains("objects") && j["objects"].is_array(); }

bool isValueKey(const std::string& k) {
    return std::find(std::begin(kValueKeys), std::end(kValueKeys), k) != std::end(kValueKeys);
}

// Only keys that are present call a setter, so a new object keeps its defaults and an existing one
// keeps whatever the JSON does not name.
void readObjectHeader(const nlohmann::json& j, LoadContext& ctx, GameObject& go) {
    if (j.contains("name")) {
        ctx.push("name");
        FieldTraits<std::string>::read(j["name"], ctx, [&](std::string s) { go.setName(std::move(s)); });
        ctx.pop();
    }
    if (j.contains("tag")) {
        ctx.push("tag");
        FieldTraits<std::string>::read(j["tag"], ctx, [&](std::string s) { go.setTag(std::move(s)); });
        ctx.pop();
    }
    if (j.contains("layer")) {
        ctx.push("layer");
        FieldTraits<int>::read(j["layer"], ctx, [&](int l) { go.setLayer(l); });
        ctx.pop();
    }
    if (j.contains("active")) {
        ctx.push("active");
        FieldTraits<bool>::read(j["active"], ctx, [&](bool a) { go.setActive(a); });
        ctx.pop();
    }
    readTransformValues(j, ctx, go.transform());
}

// Walks the keys of the JSON, not the fields of the class: a misspelt key is reported and a field
// not named keeps its value. nlohmann::json keeps keys sorted, so setters run in alphabetical
// order ("radius" before "size"), whatever order the file has.
void readComponentFields(const nlohmann::json& c, LoadContext& ctx, const ClassInfo& cls, Component& comp,
                         bool typeKey) {
    for (auto& [k, v] : c.items()) {
        if (typeKey && k == "type") continue;
        ctx.push(k);
        // Tested before the class's own fields, so a registered field called "enabled" would not
        // be reached from here.
        if (k == "enabled") {
            FieldTraits<bool>::read(v, ctx, [&comp](bool on) { comp.setEnabled(on); });
        } else if (const FieldInfo* f = cls.field(k)) {
            f->read(comp, v, ctx);
        } else {
            ctx.error(cls.name + " has no field \"" + k + "\" (its fields: " + fieldList(cls) + ")");
        }
        ctx.pop();
    }
    // Comes after the loop, so the component already has the values that were set directly from
    // the file.
    ctx.assets().noteCheckedValues(c, ctx, cls, comp, typeKey);
}

// Transform gives the same null as a name nobody registered, so readComponents reports it as an
// unknown class.
const ClassInfo* componentClass(const std::string& type) {
    const ClassInfo* cls = Registry::instance().find(type);
    return cls && cls->type != std::type_index(typeid(Transform)) ? cls : nullptr;
}

}  // namespace object_reading

using namespace object_reading;

namespace {

constexpr int kMaxObjectDepth = 64;

// The keys of kValueKeys and the four that give an object its structure. A key added to kValueKeys
// has to be added here too, or canBuild reports it as unknown.
const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};

// Whether the JSON can be an object here: an object of known keys (an unknown key is reported
// and the rest still read), not nested too deep.
bool canBuild(const nlohmann::json& j, LoadContext& ctx, const Transform* parent) {
    if (!j.is_object()) {
        ctx.error(std::string("expected an object, got ") + jsonTypeName(j));
        return false;
    }
    // Building, cloning and destroying walk the tree one call per level: a file nested deeper
    // than any scene needs would run out of stack.
    int depth = 0;
    // Counts the ancestors: a root has 0, and an object with 63 is still built, as the 64th level.
    // One with 64 is refused.
    for (const Transform* t = parent; t; t = t->parent()) ++depth;
    if (depth >= kMaxObjectDepth) {
        ctx.error("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        return false;
    }
    for (auto& [k, v] : j.items())
        if (!kObjectKeys.count(k)) ctx.error("unknown key \"" + k + "\" of an object");
    return true;
}

// A fresh object of the file, under its parent or as one of its roots.
GameObject& newObject(Engine& engine, Prototype& proto, Transform* parent) {
    auto owned = std::make_unique<GameObject>(&engine, "GameObject");
    GameObject& go = *owned;
    // The prototype owns each object through this list, while roots and parent links only point at
    // them. The object itself is on the heap, so the reference returned stays good as the list
    // grows.
    proto.all.push_back(std::move(owned));
    if (parent) go.transform().setParent(parent, false);
    else proto.roots.push_back(&go);
    return go;
}

// A bad entry is reported and skipped, and the ones after it are still read, so one pass finds the
// faults of the whole list.
void readComponents(const nlohmann::json& comps, LoadContext& ctx, GameObject& go) {
    if (!comps.is_array()) ctx.error(std::string("expected a list of components, got ") + jsonTypeName(comps));
    // The list test is repeated in the condition because a JSON object has a size too, and
    // indexing it by number would throw.
    for (std::size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
        ctx.push(i);
        const auto& c = comps[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.error("expected a component {\"type\": \"ClassName\", ...}");
            ctx.pop();
            continue;
        }
        std::string type = c["type"].get<std::string>();
        const ClassInfo* cls = componentClass(type);
        if (!cls) {
            // The error belongs to the "type" key within the entry, hence two pops before going
            // on: one for the key, one for the index.
            ctx.push("type");
            ctx.error("unknown class \"" + type + "\"");
            ctx.pop();
            ctx.pop();
            continue;
        }
        readComponentFields(c, ctx, *cls, *go.addComponent(*cls), true);
        ctx.pop();
    }
}

}  // namespace

// The caller must have checked severalObjects first, since a const json may not be indexed by a
// key it lacks. `what` only words the error.
void Assets::buildRoots(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, const char* what) {
    for (auto& [k, v] : j.items())
        if (k != "objects") ctx.error("unknown key \"" + k + "\" of " + what);
    ctx.push("objects");
    const auto& objs = j["objects"];
    for (std::size_t i = 0; i < objs.size(); ++i) {
        ctx.push(i);
        buildObject(objs[i], ctx, proto, nullptr);
        ctx.pop();
    }
    ctx.pop();
}

void Assets::buildObject(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, Transform* parent) {
    if (!canBuild(j, ctx, parent)) return;
    // Leaves before newObject, so a placement gets no object of its own from here; its other keys
    // are for placeTemplate to read.
    if (j.contains("template")) return placeTemplate(j, ctx, proto, parent);
    // canBuild accepts "overrides" as a known key, so this is where it is caught on an object that
    // places no template.
    if (j.contains("overrides")) {
        ctx.push("overrides");
        ctx.error("only a placed template takes \"overrides\"");
        ctx.pop();
    }

    GameObject& go = newObject(engine_, proto, parent);
    readObjectHeader(j, ctx, go);
    // Building a child changes self, so each call puts back what it found. For A with a child B,
    // self goes A, B, A and then back to the value before A.
    GameObject* savedSelf = ctx.self();
    ctx.setSelf(&go);
    if (j.contains("components")) {
        ctx.push("components");
        readComponents(j["components"], ctx, go);
        ctx.pop();
    }
    if (j.contains("children")) {
        ctx.push("children");
        const auto& kids = j["children"];
        if (!kids.is_array()) ctx.error(std::string("expected a list of objects, got ") + jsonTypeName(kids));
        for (std::size_t i = 0; kids.is_array() && i < kids.size(); ++i) {
            ctx.push(i);
            // Recurses with this object as the parent, so a parent is made, and its components
            // read, before its children exist.
            buildObject(kids[i], ctx, proto, &go.transform());
            ctx.pop();
        }
        ctx.pop();
    }
    ctx.setSelf(savedSelf);
}

}  // namespace eng
