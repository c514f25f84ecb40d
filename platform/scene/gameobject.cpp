/*
 * Keeps objects in a tree of transforms and works out which of their components are live.
 * Transforms store local values; world values are computed on demand by walking the parent links,
 * and a change takes a fresh stamp from one shared counter. Switching an object or moving it to
 * another parent sends refreshLive down the subtree: it wakes behaviours first, then tells
 * components whether they went live or stopped.
 */
#include "platform/scene/gameobject.h"

#include <algorithm>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

namespace {
// One counter for all transforms, so a later change gets the larger stamp. worldStamp takes the
// maximum up the chain; with separate counters, a parent going from 3 to 4 would be hidden by a
// child at 9.
uint64_t g_stamp = 1;
}

void throwMissing(const std::type_info& type) {
    throw MissingReference("reference to a missing or destroyed " + componentTypeName(type));
}

// --- Component --------------------------------------------------------------------------------

const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLive();
}

void Component::refreshLive() {
    bool now = enabled_ && owner_ && owner_->inScene_ && owner_->activeInHierarchy();
    if (now == live_) return;
    // Set before the hook runs, so a hook that leads back here finds no change and is not called
    // twice.
    live_ = now;
    if (now)
        onEnabled();
    else
        onDisabled();
}

// --- Transform --------------------------------------------------------------------------------

void Transform::touch() { stamp_ = ++g_stamp; }

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotation between levels, so the result is approximate
    // when a rotated child sits under an unevenly scaled parent.
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::scale(s, t->localScale_);
    return s;
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

Vec3 Transform::transformPoint(Vec3 p) const {
    // Scale, then rotate, then move, from this level up to the root. Unrotated, x = 1 with scale 2
    // and position 5 becomes 7; a plain parent at 10 makes it 17.
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localPosition_ + t->localRotation_ * Vec3::scale(t->localScale_, p);
    return p;
}

static Vec3 safeDivide(Vec3 v, Vec3 s) {
    // An axis scaled to nothing has no inverse; 0 keeps infinities and NaN out of the stored
    // transforms.
    auto d = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // The recursion undoes the root's transform first and this one's last, the reverse of
    // transformPoint.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    return safeDivide(localRotation_.inverse() * (p - localPosition_), localScale_);
}

Vec3 Transform::position() const { return transformPoint({0, 0, 0}); }

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

void Transform::setRotation(Quat q) {
    Quat parentRot = parent_ ? parent_->rotation() : Quat::identity();
    localRotation_ = (parentRot.inverse() * q).normalized();
    touch();
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::setParentRaw(Transform* p) {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->isChildOf(this)) return;  // would make a loop
    // Read the world pose before relinking, since these calls walk the old parent chain.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    setParentRaw(p);
    if (worldPositionStays) {
        Vec3 parentScale = p ? p->lossyScale() : Vec3::one();
        // World scale 6 under a parent of scale 3 becomes local scale 2.
        localScale_ = safeDivide(scale, parentScale);
        setRotation(rot);
        setPosition(pos);
    }
    touch();
    // Activity may change with the new parent chain.
    gameObject().refreshLive();
}

Transform* Transform::find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= path.size()) {
        // For "a/b" the first pass takes "a" and moves start to 2, the second takes "b" and stops.
        // The first child with a matching name wins, with no going back to try a namesake.
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

// --- GameObject -------------------------------------------------------------------------------

GameObject::GameObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {
    // The transform is a member, not an entry in components_, so its owner and class are set here
    // and refreshLive has to visit it separately.
    transform_.owner_ = this;
    transform_.cls_ = &classInfoOf<Transform>();
    if (engine_) serial_ = engine_->nextSerial();
}

GameObject::~GameObject() {
    // Children are owned by the engine's object list; only unlink here.
    transform_.setParentRaw(nullptr);
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
    transform_.children_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshLive();
}

void GameObject::refreshLive() {
    bool active = inScene_ && activeInHierarchy();
    if (active) {
        // Only the behaviours there now: one added by an awake hook wakes as it is added.
        const std::size_t n = components_.size();
        // Indexed, because an awake hook may add a component and reallocate the vector.
        for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
            if (!inScene_ || !activeInHierarchy()) break;  // an awake hook switched it off
            wake(components_[i].get());
        }
    } else if (engine_) {
        for (auto& c : components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine_->killRoutinesOf(b);
    }
    transform_.refreshLive();
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    // A copy: a hook may move a child to another parent while we walk them.
    std::vector<Transform*> children = transform_.children_;
    for (Transform* c : children)
        if (c->parent_ == &transform_) c->gameObject().refreshLive();
}

void GameObject::wake(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || b->awoken_) return;
    // Marked before the call, so switching the object off and on inside awake does not run awake
    // again.
    b->awoken_ = true;
    engine_->invoke(*b, "on creation", [b] { b->awake(); });
}

Component* GameObject::addComponent(const ClassInfo& cls) {
    std::unique_ptr<Component> c = cls.create();
    c->owner_ = this;
    c->cls_ = &cls;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (engine_) engine_->registerComponent(raw, inScene_);
    // Added to an object awake in the scene: wakes at once; on an inactive one, at its activation.
    if (inScene_ && activeInHierarchy()) wake(raw);
    // Comes after wake, so awake runs before onEnabled, and a component that disabled itself in
    // awake never goes live here.
    raw->refreshLive();
    return raw;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace eng
