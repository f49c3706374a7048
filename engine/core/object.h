#pragma once
#include <cassert>
#include <memory>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

protected:
    void markDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<Lifetime> life_;
};

// A handle that reads as empty once its object is destroyed, so a static `instance` never
// dangles across a scene change. Use get() and test the result; operator-> asserts.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) { *this = object; }  // NOLINT: implicit by design, like a pointer
    Ref& operator=(T* object) {
        ptr_ = object;
        life_ = object ? static_cast<const Object*>(object)->lifetime() : nullptr;
        return *this;
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its object was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
