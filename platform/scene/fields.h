// Classes registered by name, with the public fields that scene files set and clones copy.
//
// A behaviour registers itself in its own source file:
//
//     class splash : public eng::Behaviour { public: eng::Ref<eng::Animator> splashanim; ... };
//     ENG_BEHAVIOUR(splash, splashanim)
//
// Every field named there is public: scene files set it by name and a clone copies it.
// Everything else is private state and starts at its default in a clone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/scene/gameobject.h"

namespace eng {

using json = nlohmann::json;

class LoadContext;

struct FieldInfo {
    std::string name;
    std::string type;  // as a person reads it: "float", "sound player", "object"
    std::function<void(Component&, const json&, LoadContext&)> read;
    std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
    std::function<void(const Component&, json& out)> write;
};

enum class ClassKind { Component, Behaviour };

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    ClassKind kind = ClassKind::Component;
    // A behaviour class with its own every-physics-step hook; those without one are not called
    // each step (with many keys on a keyboard, that is most of them).
    bool stepHook = true;
    // A behaviour class with a pointer hook of its own (press, drag or release): what a child
    // can press or drag, as the monkey sees it.
    bool pointerHooks = false;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

class Registry {
public:
    static Registry& instance();
    void add(ClassInfo info);
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index t) const;
    std::vector<const ClassInfo*> all() const;

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
};

template <class T>
const ClassInfo& classInfoOf() {
    return registeredClass(typeid(T));
}

// ---------------------------------------------------------------------------------------------
// Loading context: errors with file and JSON place, deferred references, resources.

class Assets;

class LoadContext {
public:
    LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}
    Engine& engine() { return engine_; }
    Assets& assets();
    const std::string& file() const { return file_; }

    // The JSON place being read, as a pointer such as /objects/2/components/0/speed (a key
    // holding '/' or '~' is escaped as a JSON pointer has it: "a/b" reads "a~1b").
    void push(const std::string& key);
    void push(std::size_t index) { place_.push_back(std::to_string(index)); }
    void pop() { place_.pop_back(); }
    std::string place() const;
    void error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // References are resolved once every object of the file exists.
    void later(std::function<void(LoadContext&)> fn) { pending_.push_back({std::move(fn), place_, scope_, self_}); }
    void resolvePending();

    // Paths name objects from the roots of the file (or of the template) being read; "." is the
    // object that holds the field.
    using Scope = std::vector<GameObject*>;
    void setScope(const Scope* roots) { scope_ = roots; }
    const Scope* scope() const { return scope_; }
    void setSelf(GameObject* self) { self_ = self; }
    GameObject* self() const { return self_; }
    GameObject* findByPath(const std::string& path) const;

private:
    Engine& engine_;
    std::string file_;
    std::vector<std::string> place_;
    std::vector<std::string> errors_;
    struct Pending {
        std::function<void(LoadContext&)> fn;
        std::vector<std::string> place;
        const Scope* scope;
        GameObject* self;
    };
    std::vector<Pending> pending_;
    const Scope* scope_ = nullptr;
    GameObject* self_ = nullptr;
};

// Resolves a JSON reference value to an object: a path string from the scene's roots, or
// {"template": "name"} for an object template loaded by resource path. Reports and returns
// nullptr when it names nothing.
GameObject* resolveObjectRef(const json& v, LoadContext& ctx);

// ---------------------------------------------------------------------------------------------
// Field value traits: how each field type is read from a file, copied into a clone, written out.

template <class V, class = void>
struct FieldTraits;

const char* jsonTypeName(const json& v);

// The reading and writing are in fields.cpp, so that a behaviour's source never compiles
// nlohmann-json (json is only forward-declared here).

template <>
struct FieldTraits<bool> {
    static constexpr const char* name = "bool";
    static void read(const json& v, LoadContext& ctx, const std::function<void(bool)>& set);
    static bool remap(bool v, const CloneMap&) { return v; }
    static void write(bool v, json& out);
};

template <>
struct FieldTraits<int> {
    static constexpr const char* name = "int";
    static void read(const json& v, LoadContext& ctx, const std::function<void(int)>& set);
    static int remap(int v, const CloneMap&) { return v; }
    static void write(int v, json& out);
};

template <>
struct FieldTraits<float> {
    static constexpr const char* name = "float";
    static void read(const json& v, LoadContext& ctx, const std::function<void(float)>& set);
    static float remap(float v, const CloneMap&) { return v; }
    static void write(float v, json& out);
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* name = "text";
    static void read(const json& v, LoadContext& ctx, const std::function<void(std::string)>& set);
    static std::string remap(const std::string& v, const CloneMap&) { return v; }
    static void write(const std::string& v, json& out);
};

// Every number read into a float is finite and at most this far from 0.
inline constexpr double kMaxFieldNumber = 1e6;
bool readFloat(const json& v, LoadContext& ctx, float& out);
bool readNumbers(const json& v, LoadContext& ctx, float* out, std::size_t minCount, std::size_t maxCount,
                 const char* what);

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* name = "2D vector";
    static void read(const json& v, LoadContext& ctx, const std::function<void(Vec2)>& set);
    static Vec2 remap(Vec2 v, const CloneMap&) { return v; }
    static void write(Vec2 v, json& out);
};

template <>
struct FieldTraits<Vec3> {
    static constexpr const char* name = "3D vector";
    static void read(const json& v, LoadContext& ctx, const std::function<void(Vec3)>& set);
    static Vec3 remap(Vec3 v, const CloneMap&) { return v; }
    static void write(Vec3 v, json& out);
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* name = "colour";
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static void read(const json& v, LoadContext& ctx, const std::function<void(Color)>& set);
    static Color remap(Color v, const CloneMap&) { return v; }
    static void write(Color c, json& out);
};

template <>
struct FieldTraits<std::vector<Vec2>> {
    static constexpr const char* name = "list of 2D points";
    static void read(const json& v, LoadContext& ctx, const std::function<void(std::vector<Vec2>)>& set);
    static std::vector<Vec2> remap(const std::vector<Vec2>& v, const CloneMap&) { return v; }
    static void write(const std::vector<Vec2>& v, json& out);
};

template <>
struct FieldTraits<std::vector<Vec3>> {
    static constexpr const char* name = "list of points";
    static void read(const json& v, LoadContext& ctx, const std::function<void(std::vector<Vec3>)>& set);
    static std::vector<Vec3> remap(const std::vector<Vec3>& v, const CloneMap&) { return v; }
    static void write(const std::vector<Vec3>& v, json& out);
};

template <class T>
T* remapPointer(T* p, const CloneMap& map) {
    if (!p) return nullptr;
    auto it = map.find(static_cast<const Object*>(p));
    return it == map.end() ? p : static_cast<T*>(it->second);
}

std::string componentTypeName(const std::type_info& t);

// The untyped half of a reference field: null hands `found` nullptr at once; a path or a
// template is resolved once every object of the file exists, and `found` gets the object (a
// reference that names nothing is reported and `found` is not called).
void readObjectRef(const json& v, LoadContext& ctx, std::function<void(GameObject*, LoadContext&)> found);
// The object's path, or null.
void writeObjectPath(const GameObject* go, json& out);

// Every field goes through getters and setters that hide its class, so that the code reading,
// copying and writing a value type is compiled once per type (in the engine for its own types),
// not once per field of every behaviour.
template <class V>
using FieldGetter = std::function<V(const Component&)>;
template <class V>
using FieldSetter = std::function<void(Component&, V)>;

template <class V>
FieldInfo valueField(std::string fieldName, FieldGetter<V> get, FieldSetter<V> set) {
    using Traits = FieldTraits<V>;
    FieldInfo f;
    f.name = std::move(fieldName);
    f.type = Traits::name;
    f.read = [set](Component& c, const json& v, LoadContext& ctx) {
        Traits::read(v, ctx, [self = &c, set](V x) { set(*self, std::move(x)); });
    };
    f.copy = [get, set](Component& dst, const Component& src, const CloneMap& map) {
        set(dst, Traits::remap(get(src), map));
    };
    f.write = [get](const Component& c, json& out) { Traits::write(get(c), out); };
    return f;
}

extern template FieldInfo valueField<bool>(std::string, FieldGetter<bool>, FieldSetter<bool>);
extern template FieldInfo valueField<int>(std::string, FieldGetter<int>, FieldSetter<int>);
extern template FieldInfo valueField<float>(std::string, FieldGetter<float>, FieldSetter<float>);
extern template FieldInfo valueField<std::string>(std::string, FieldGetter<std::string>, FieldSetter<std::string>);
extern template FieldInfo valueField<Vec2>(std::string, FieldGetter<Vec2>, FieldSetter<Vec2>);
extern template FieldInfo valueField<Vec3>(std::string, FieldGetter<Vec3>, FieldSetter<Vec3>);
extern template FieldInfo valueField<Color>(std::string, FieldGetter<Color>, FieldSetter<Color>);
extern template FieldInfo valueField<std::vector<Vec2>>(std::string, FieldGetter<std::vector<Vec2>>,
                                                        FieldSetter<std::vector<Vec2>>);
extern template FieldInfo valueField<std::vector<Vec3>>(std::string, FieldGetter<std::vector<Vec3>>,
                                                        FieldSetter<std::vector<Vec3>>);

// References to objects, transforms and components. In a file: the path of the object, or null;
// the component is the first of the field's type on that object. The field's own type only
// says how to find the target on an object (`pick`, null when it has none) and how to name it;
// the rest is in fields.cpp and works on untyped objects.
FieldInfo refField(std::string fieldName, const std::type_info& type, Object* (*pick)(GameObject&), bool isObject,
                   FieldGetter<Object*> get, FieldSetter<Object*> set);

template <class T>
Object* pickTarget(GameObject& go) {
    if constexpr (std::is_same_v<T, GameObject>) return &go;
    else if constexpr (std::is_same_v<T, Transform>) return &go.transform();
    else return go.getComponent<T>();
}

template <class V>
struct RefOf {
    using type = void;
};
template <class T>
struct RefOf<Ref<T>> {
    using type = T;
};

template <class V, class Get, class Set>
FieldInfo makeField(std::string fieldName, Get get, Set set) {
    if constexpr (std::is_void_v<typename RefOf<V>::type>) {
        return valueField<V>(std::move(fieldName), std::move(get), std::move(set));
    } else {
        using T = typename RefOf<V>::type;
        return refField(
            std::move(fieldName), typeid(T), &pickTarget<T>, std::is_same_v<T, GameObject>,
            [get](const Component& c) -> Object* { return get(c).get(); },
            [set](Component& c, Object* o) { set(c, V(static_cast<T*>(o))); });
    }
}

// A public data member.
template <class C, class M>
FieldInfo field(std::string fieldName, M C::*member) {
    return makeField<M>(
        std::move(fieldName), [member](const Component& c) { return static_cast<const C&>(c).*member; },
        [member](Component& c, M v) { static_cast<C&>(c).*member = std::move(v); });
}

// A property with a getter and a setter, for engine components whose setters do work.
template <class C, class G, class S>
FieldInfo property(std::string fieldName, G (C::*get)() const, void (C::*set)(S)) {
    using V = std::decay_t<G>;
    return makeField<V>(
        std::move(fieldName), [get](const Component& c) -> V { return (static_cast<const C&>(c).*get)(); },
        [set](Component& c, V v) { (static_cast<C&>(c).*set)(std::move(v)); });
}

// The same field, refusing a value below 0 (a negative mass or damping makes physics fail).
FieldInfo notNegative(FieldInfo f);

template <class C>
ClassInfo makeClass(std::string className, ClassKind kind, std::vector<FieldInfo> fields) {
    ClassInfo info;
    info.name = std::move(className);
    info.type = std::type_index(typeid(C));
    info.kind = kind;
    info.create = [] { return std::unique_ptr<Component>(new C()); };
    info.fields = std::move(fields);
    return info;
}

// A behaviour class: a hook's declaring class tells whether it overrides the step hook or the
// pointer's.
template <class C>
ClassInfo makeBehaviourClass(std::string className, std::vector<FieldInfo> fields) {
    ClassInfo info = makeClass<C>(std::move(className), ClassKind::Behaviour, std::move(fields));
    info.stepHook = !std::is_same_v<decltype(&C::fixedUpdate), decltype(&C::Behaviour::fixedUpdate)>;
    info.pointerHooks = !std::is_same_v<decltype(&C::onPress), decltype(&C::Behaviour::onPress)> ||
                        !std::is_same_v<decltype(&C::onDrag), decltype(&C::Behaviour::onDrag)> ||
                        !std::is_same_v<decltype(&C::onRelease), decltype(&C::Behaviour::onRelease)>;
    return info;
}

struct Registrar {
    explicit Registrar(ClassInfo info) { Registry::instance().add(std::move(info)); }
};

}  // namespace eng

// --- registration macros --------------------------------------------------------------------

#define ENG_PP_CAT_(a, b) a##b
#define ENG_PP_CAT(a, b) ENG_PP_CAT_(a, b)
#define ENG_PP_PARENS ()
#define ENG_PP_EXPAND(...) ENG_PP_EXPAND4(ENG_PP_EXPAND4(ENG_PP_EXPAND4(ENG_PP_EXPAND4(__VA_ARGS__))))
#define ENG_PP_EXPAND4(...) ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(__VA_ARGS__))))
#define ENG_PP_EXPAND3(...) ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(__VA_ARGS__))))
#define ENG_PP_EXPAND2(...) ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(__VA_ARGS__))))
#define ENG_PP_EXPAND1(...) __VA_ARGS__
#define ENG_PP_FOR_EACH(macro, cls, ...) __VA_OPT__(ENG_PP_EXPAND(ENG_PP_FOR_EACH_HELPER(macro, cls, __VA_ARGS__)))
#define ENG_PP_FOR_EACH_HELPER(macro, cls, a1, ...) \
    macro(cls, a1) __VA_OPT__(ENG_PP_FOR_EACH_AGAIN ENG_PP_PARENS(macro, cls, __VA_ARGS__))
#define ENG_PP_FOR_EACH_AGAIN() ENG_PP_FOR_EACH_HELPER
#define ENG_PP_FIELD(cls, member) ::eng::field(#member, &cls::member),

// Registers a behaviour class under its own name with the public fields listed.
#define ENG_BEHAVIOUR(cls, ...)                                                                    \
    static const ::eng::Registrar ENG_PP_CAT(eng_registrar_, cls){::eng::makeBehaviourClass<cls>(  \
        #cls, std::vector<::eng::FieldInfo>{ENG_PP_FOR_EACH(ENG_PP_FIELD, cls, __VA_ARGS__)})};

// Registers an engine component with an explicit list of fields (field() or property()).
#define ENG_COMPONENT(cls, ...)                                                                    \
    static const ::eng::Registrar ENG_PP_CAT(eng_registrar_, cls){                                 \
        ::eng::makeClass<cls>(#cls, ::eng::ClassKind::Component, std::vector<::eng::FieldInfo>{__VA_ARGS__})};
