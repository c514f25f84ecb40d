// Objects, their transforms and components.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace eng {

class Behaviour;
class Engine;
class GameObject;
class Transform;
struct ClassInfo;

// The registered class of a C++ type (a logic error if it was never registered).
const ClassInfo& registeredClass(const std::type_info& type);

class Component : public Object {
public:
    ~Component() override = default;
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;  // the object's name
    const ClassInfo& classInfo() const { return *cls_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the scene.
    bool live() const { return live_; }
    uint64_t serial() const { return serial_; }
    // This component as a behaviour, or nullptr: hooks go to an object's behaviours many times
    // a physics step, and a dynamic_cast to find them would cost more than the hooks.
    Behaviour* asBehaviour() const { return behaviour_; }

protected:
    // Engine-side lifecycle, for components that register with a system.
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    void refreshLive();
    GameObject* owner_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    const ClassInfo* cls_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    uint64_t serial_ = 0;
};

class Transform final : public Component {
public:

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    // Moves along the object's own axes (scaled by nothing), as component engines do by default.
    void translate(Vec3 d) { setPosition(position() + rotation() * d); }
    void translateWorld(Vec3 d) { setPosition(position() + d); }
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void setParent(Transform* p, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // A direct child by name, or a path of names such as "corpo/braco".
    Transform* find(const std::string& path) const;
    Transform* root() { Transform* t = this; while (t->parent_) t = t->parent_; return t; }
    const Transform* root() const { const Transform* t = this; while (t->parent_) t = t->parent_; return t; }
    bool isChildOf(const Transform* other) const;

    // Grows whenever this transform or one above it changes, so systems can tell what moved.
    // Inline: the physics step asks it of every body and collider.
    uint64_t worldStamp() const {
        uint64_t s = stamp_;
        for (const Transform* t = parent_; t; t = t->parent_) s = s > t->stamp_ ? s : t->stamp_;
        return s;
    }
    uint64_t localStamp() const { return stamp_; }

private:
    friend class GameObject;
    friend class Engine;
    void touch();
    void setParentRaw(Transform* p);  // links only: no world-position keeping, no refresh
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t stamp_ = 1;
};

class GameObject final : public Object {
public:
    GameObject(Engine* engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    template <class T> T* addComponent() { return static_cast<T*>(addComponent(registeredClass(typeid(T)))); }
    Component* addComponent(const ClassInfo& cls);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine* engine() const { return engine_; }
    uint64_t serial() const { return serial_; }
    // Still in the scene (not yet destroyed, not a template).
    bool inScene() const { return inScene_; }
    bool markedForDestroy() const { return doomed_; }
    bool survivesLoads() const { return survives_; }

    // A path of names from the root, "a/b/c", as scene files and dumps name objects.
    std::string path() const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    void refreshLive();
    void wake(Component* c);
    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool inScene_ = false;
    bool doomed_ = false;
    bool leaving_ = false;  // in the destroy pass that frees it
    bool survives_ = false;
    uint64_t serial_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = getComponent<T>()) return c;
    for (std::size_t i = 0; i < transform_.childCount(); ++i)
        if (T* c = transform_.child(i)->gameObject().getComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

}  // namespace eng
