// Weak handles: a reference to a destroyed object or component reads empty.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace eng {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

// Thrown when code reaches through an empty reference. The engine catches it around every
// hook, reports it once and goes on, so one broken object never stops the game.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void throwMissing(const std::type_info& type);

// Where each object and component of a copied tree went, so that references inside the tree
// point to the copies.
using CloneMap = std::unordered_map<const Object*, Object*>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : p_(p) {  // NOLINT: a raw pointer converts, as "field = getComponent<...>()" expects
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    T* get() const { return (p_ && !life_.expired()) ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { p_ = nullptr; life_.reset(); }

private:
    T* checked() const {
        T* q = get();
        if (!q) throwMissing(typeid(T));
        return q;
    }
    T* p_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace eng
