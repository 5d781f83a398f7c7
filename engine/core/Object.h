#pragma once

#include <memory>

namespace Engine {

// Base of everything a weak handle may point at. Each object carries a life
// mark; handles hold it weakly, so they read as none once the object is gone.
class Object {
public:
    Object() = default;
    // A copy is a new object with a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeMark() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// A non-owning reference that reads as none once its target is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}  // NOLINT: none converts implicitly
    Weak(T* target) : ptr_(target) {  // NOLINT: raw pointers convert implicitly
        if (target) life_ = target->LifeMark();
    }
    template <class U>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Weak(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace Engine
