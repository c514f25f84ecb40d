/*
 * Keeps the table of component classes by name and type, and moves their fields between JSON, live
 * components and clones. A value reader checks the JSON first, then either passes the result to
 * `set` or reports an error to the LoadContext and leaves the field as it was. Reference fields
 * take two steps: the read queues a callback, and LoadContext::resolvePending() runs it later with
 * the place, scope and object that were current when it was queued. A load therefore has to call
 * resolvePending() after creating its objects, while the components and scope lists those
 * callbacks point to still exist.
 */
#include "platform/scene/fields.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/scene/engine.h"

namespace eng {

// Registrars in other source files call this while static objects are being initialised, in no
// fixed order between files. The local static is built on the first call, so the registry exists
// whichever registrar runs first.
Registry& Registry::instance() {
    static Registry r;
    return r;
}

// Names must be unique. A duplicate in a static Registrar throws before main() can catch it, which
// ends the program at start-up.
void Registry::add(ClassInfo info) {
    for (auto& c : classes_)
        if (c->name == info.name) throw std::logic_error("class registered twice: " + info.name);
    // Each ClassInfo has its own allocation, so pointers returned by find() and all() stay valid
    // when later additions make the vector grow.
    classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
}

const ClassInfo* Registry::find(std::string_view name) const {
    for (auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

// Matches the exact type only: a class derived from a registered one is not found through its
// base.
const ClassInfo* Registry::find(std::type_index t) const {
    for (auto& c : classes_)
        if (c->type == t) return c.get();
    return nullptr;
}

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& c : classes_) out.push_back(c.get());
    return out;
}

// For callers that cannot go on without the class: where find() returns nullptr, this throws.
const ClassInfo& registeredClass(const std::type_info& type) {
    const ClassInfo* c = Registry::instance().find(std::type_index(type));
    if (!c) throw std::logic_error("class not registered: " + componentTypeName(type));
    return *c;
}

// Prefers the registered name, the one scene files use. An unregistered type still gets a readable
// name, which registeredClass() relies on for its error text.
std::string componentTypeName(const std::type_info& t) {
    if (const ClassInfo* c = Registry::instance().find(std::type_index(t))) return c->name;
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = (status == 0 && d) ? d : t.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free; after a
    // failure `d` is null and free does nothing.
    std::free(d);
    return s;
}

// The phrases carry their article because callers append them directly to "got ". A value such as
// 2.0 is stored as a float, so it reads "a number" and not "an integer".
const char* jsonTypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

// --- LoadContext ------------------------------------------------------------------------------

void LoadContext::push(const std::string& key) {
    if (key.find_first_of("/~") == std::string::npos) return place_.push_back(key);
    std::string escaped;
    // One pass over the original characters, so the '~' of an escape just added is not escaped
    // again: "a~b/c" becomes "a~0b~1c".
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    place_.push_back(std::move(escaped));
}

std::string LoadContext::place() const {
    std::string p;
    for (auto& k : place_) p += "/" + k;
    return p.empty() ? "/" : p;
}

// Errors are collected and not thrown, so one load can report several of them, each as "file:
// /place: message".
void LoadContext::error(const std::string& message) { errors_.push_back(file_ + ": " + place() + ": " + message); }

void LoadContext::resolvePending() {
    // Resolving may queue more (a template that refers to its own parts).
    while (!pending_.empty()) {
        // The batch is moved out first because a callback may call later(), which appends to
        // pending_ and could invalidate an iteration over it. New entries are handled by the next
        // round of the outer loop.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& p : batch) {
            auto saved = place_;
            // Errors from the callback then name the field that held the reference, and anything
            // it queues inherits the same context. Only place_ is put back afterwards; scope_ and
            // self_ keep the values of the last entry run.
            place_ = p.place;
            scope_ = p.scope;
            self_ = p.self;
            p.fn(*this);
            place_ = saved;
        }
    }
}

// For "a/b/c" the root must be named "a", and "b/c" is looked up below its transform. If several
// roots share the name, the search goes on to the next one when the rest of the path is not found;
// a path without a slash takes the first such root.
GameObject* LoadContext::findByPath(const std::string& path) const {
    if (path == ".") return self_;
    if (!scope_) return nullptr;
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : *scope_) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// --- field value types -------------------------------------------------------------------------

void FieldTraits<bool>::read(const json& v, LoadContext& ctx, const std::function<void(bool)>& set) {
    if (!v.is_boolean()) return ctx.error(std::string("expected a bool, got ") + jsonTypeName(v));
    set(v.get<bool>());
}
void FieldTraits<bool>::write(bool v, json& out) { out = v; }

void FieldTraits<int>::read(const json& v, LoadContext& ctx, const std::function<void(int)>& set) {
    // Also true for unsigned values, but not for 2.0, which JSON holds as a float. The two integer
    // kinds need separate range checks below, since a large unsigned value read as int64_t could
    // turn negative and pass.
    if (!v.is_number_integer()) return ctx.error(std::string("expected an integer, got ") + jsonTypeName(v));
    // A number that does not fit would wrap silently into another value.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                       : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                             v.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return ctx.error("integer " + v.dump() + " is out of range");
    set(v.get<int>());
}
void FieldTraits<int>::write(int v, json& out) { out = v; }

bool readFloat(const json& v, LoadContext& ctx, float& out) {
    if (!v.is_number()) {
        ctx.error(std::string("expected a number, got ") + jsonTypeName(v));
        return false;
    }
    // Physics asserts (or turns positions into NaN) on numbers this large, and no scene needs them.
    double d = v.get<double>();
    // The test is made on the double, before narrowing. isfinite is needed as well because a NaN
    // compares false with the limit. 1000000 passes, 1000001 is refused, and `out` is written only
    // on success.
    if (!std::isfinite(d) || std::fabs(d) > kMaxFieldNumber) {
        ctx.error("number " + v.dump() + " is out of range (at most " + json(kMaxFieldNumber).dump() + " either way)");
        return false;
    }
    out = float(d);
    return true;
}

void FieldTraits<float>::read(const json& v, LoadContext& ctx, const std::function<void(float)>& set) {
    float f = 0;
    if (readFloat(v, ctx, f)) set(f);
}

FieldInfo notNegative(FieldInfo f) {
    // Wraps the reader the field already had. Values that are not numbers go through to it, so it
    // reports the wrong type itself. Zero is accepted, and only reads are checked: `copy` and
    // `write` stay as they were.
    f.read = [read = std::move(f.read)](Component& c, const json& v, LoadContext& ctx) {
        if (v.is_number() && v.get<double>() < 0) return ctx.error("expected a number of 0 or more, got " + v.dump());
        read(c, v, ctx);
    };
    return f;
}
void FieldTraits<float>::write(float v, json& out) { out = v; }

void FieldTraits<std::string>::read(const json& v, LoadContext& ctx, const std::function<void(std::string)>& set) {
    if (!v.is_string()) return ctx.error(std::string("expected a text, got ") + jsonTypeName(v));
    set(v.get<std::string>());
}
void FieldTraits<std::string>::write(const std::string& v, json& out) { out = v; }

void FieldTraits<Vec2>::read(const json& v, LoadContext& ctx, const std::function<void(Vec2)>& set) {
    float f[2] = {0, 0};
    if (readNumbers(v, ctx, f, 2, 2, "a 2D vector [x, y]")) set({f[0], f[1]});
}
void FieldTraits<Vec2>::write(Vec2 v, json& out) { out = json::array({v.x, v.y}); }

void FieldTraits<Vec3>::read(const json& v, LoadContext& ctx, const std::function<void(Vec3)>& set) {
    float f[3] = {0, 0, 0};
    if (readNumbers(v, ctx, f, 2, 3, "a vector [x, y] or [x, y, z]")) set({f[0], f[1], f[2]});
}
void FieldTraits<Vec3>::write(Vec3 v, json& out) { out = json::array({v.x, v.y, v.z}); }

void FieldTraits<Color>::write(Color c, json& out) { out = json::array({c.r, c.g, c.b, c.a}); }

void FieldTraits<std::vector<Vec2>>::write(const std::vector<Vec2>& v, json& out) {
    // Starts as an array and not as a default json, which is null, so an empty list is written as
    // [] and can be read back.
    json a = json::array();
    for (auto p : v) a.push_back({p.x, p.y});
    out = std::move(a);
}

void FieldTraits<std::vector<Vec3>>::write(const std::vector<Vec3>& v, json& out) {
    json a = json::array();
    for (auto p : v) a.push_back({p.x, p.y, p.z});
    out = std::move(a);
}

void readObjectRef(const json& v, LoadContext& ctx, std::function<void(GameObject*, LoadContext&)> found) {
    if (v.is_null()) return found(nullptr, ctx);
    if (!v.is_string() && !v.is_object())
        return ctx.error(std::string("expected an object path or null, got ") + jsonTypeName(v));
    // The JSON value is copied because the callback runs later, when the caller's document may be
    // gone.
    ctx.later([copy = v, found = std::move(found)](LoadContext& c) {
        if (GameObject* go = resolveObjectRef(copy, c)) found(go, c);
    });
}

void writeObjectPath(const GameObject* go, json& out) {
    if (go) out = go->path();
    else out = nullptr;
}

FieldInfo refField(std::string fieldName, const std::type_info& type, Object* (*pick)(GameObject&), bool isObject,
                   FieldGetter<Object*> get, FieldSetter<Object*> set) {
    FieldInfo f;
    f.name = std::move(fieldName);
    f.type = "reference";
    // Keeping the address of the type_info is fine, as it lives as long as the program. The
    // component is held by raw pointer, so it must stay alive and in place until the reference is
    // resolved.
    f.read = [t = &type, pick, set](Component& c, const json& v, LoadContext& ctx) {
        readObjectRef(v, ctx, [self = &c, t, pick, set](GameObject* go, LoadContext& lc) {
            if (!go) return set(*self, nullptr);
            Object* target = pick(*go);
            if (!target) return lc.error("object \"" + go->path() + "\" has no " + componentTypeName(*t));
            set(*self, target);
        });
    };
    f.copy = [get, set](Component& dst, const Component& src, const CloneMap& map) {
        Object* o = get(src);
        if (o) {
            // A target cloned along with this component is replaced by its copy; a target outside
            // the cloned tree is not in the map and stays shared with the source. The map must
            // hold the copies before fields are copied.
            auto it = map.find(o);
            if (it != map.end()) o = it->second;
        }
        set(dst, o);
    };
    f.write = [get, isObject](const Component& c, json& out) {
        // An Object* does not tell which kind it is, so `isObject` picks the cast. A component is
        // written as the path of its owner, without saying which component it was.
        Object* o = get(c);
        if (!o) writeObjectPath(nullptr, out);
        else if (isObject) writeObjectPath(static_cast<GameObject*>(o), out);
        else writeObjectPath(&static_cast<Component*>(o)->gameObject(), out);
    };
    return f;
}

// These match the extern template declarations in the header, which stop other source files from
// generating the code; without them here, those uses would fail to link.
template FieldInfo valueField<bool>(std::string, FieldGetter<bool>, FieldSetter<bool>);
template FieldInfo valueField<int>(std::string, FieldGetter<int>, FieldSetter<int>);
template FieldInfo valueField<float>(std::string, FieldGetter<float>, FieldSetter<float>);
template FieldInfo valueField<std::string>(std::string, FieldGetter<std::string>, FieldSetter<std::string>);
template FieldInfo valueField<Vec2>(std::string, FieldGetter<Vec2>, FieldSetter<Vec2>);
template FieldInfo valueField<Vec3>(std::string, FieldGetter<Vec3>, FieldSetter<Vec3>);
template FieldInfo valueField<Color>(std::string, FieldGetter<Color>, FieldSetter<Color>);
template FieldInfo valueField<std::vector<Vec2>>(std::string, FieldGetter<std::vector<Vec2>>,
                                                 FieldSetter<std::vector<Vec2>>);
template FieldInfo valueField<std::vector<Vec3>>(std::string, FieldGetter<std::vector<Vec3>>,
                                                 FieldSetter<std::vector<Vec3>>);

// Fills only as many entries as the list has, so callers preset defaults for the optional ones:
// [1, 2] read as a Vec3 keeps z at 0, and a three-number colour keeps alpha at 1. After a failure
// `out` may be partly written and must not be used.
bool readNumbers(const json& v, LoadContext& ctx, float* out, std::size_t minCount, std::size_t maxCount,
                 const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.error(std::string("expected ") + what + ", got " + jsonTypeName(v));
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.error(std::string("expected ") + what + ", item " + std::to_string(i) + " is " + jsonTypeName(v[i]));
            return false;
        }
        // An out-of-range number is reported at its own index. The pop comes before the return so
        // that the place stays balanced on failure too.
        ctx.push(i);
        bool ok = readFloat(v[i], ctx, out[i]);
        ctx.pop();
        if (!ok) return false;
    }
    return true;
}

void FieldTraits<Color>::read(const json& v, LoadContext& ctx, const std::function<void(Color)>& set) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int c[4] = {0, 0, 0, 255};
            bool ok = true;
            // Each step reads the two digits after position i: "#ff8000" gives 255, 128 and 0 at i
            // = 0, 2 and 4, and alpha keeps its preset 255. The nine-character form has a fourth
            // step that sets alpha. One bad digit refuses the whole text.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                c[i / 2] = hi * 16 + lo;
            }
            if (ok) return set(Color::rgba8(c[0], c[1], c[2], c[3]));
        }
        return ctx.error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got \"" + s + "\"");
    }
    float f[4] = {1, 1, 1, 1};
    if (readNumbers(v, ctx, f, 3, 4, "a colour [r, g, b] or [r, g, b, a] in 0..1")) set({f[0], f[1], f[2], f[3]});
}

void FieldTraits<std::vector<Vec2>>::read(const json& v, LoadContext& ctx,
                                          const std::function<void(std::vector<Vec2>)>& set) {
    if (!v.is_array()) return ctx.error(std::string("expected a list of [x, y] points, got ") + jsonTypeName(v));
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Needs no defaults, since exactly two numbers are required; the Vec3 version presets
        // zeros because z may be left out.
        float f[2];
        ctx.push(i);
        bool ok = readNumbers(v[i], ctx, f, 2, 2, "a point [x, y]");
        ctx.pop();
        // One bad point drops the whole list: `set` is not called, and the points after it are not
        // checked.
        if (!ok) return;
        out.push_back({f[0], f[1]});
    }
    set(std::move(out));
}

void FieldTraits<std::vector<Vec3>>::read(const json& v, LoadContext& ctx,
                                          const std::function<void(std::vector<Vec3>)>& set) {
    if (!v.is_array()) return ctx.error(std::string("expected a list of points, got ") + jsonTypeName(v));
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        float f[3] = {0, 0, 0};
        ctx.push(i);
        bool ok = readNumbers(v[i], ctx, f, 2, 3, "a point [x, y] or [x, y, z]");
        ctx.pop();
        if (!ok) return;
        out.push_back({f[0], f[1], f[2]});
    }
    set(std::move(out));
}

// The transform is read by the scene loader itself (position, rotation, scale of each object).
ENG_COMPONENT(Transform)

}  // namespace eng
