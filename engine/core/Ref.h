#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace eng {

template <typename T>
class RefPtr;

// Base of every reference-counted engine object. Counts are only ever changed
// through RefPtr, so game code never retains, releases or deletes by hand.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    int referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    template <typename T>
    friend class RefPtr;
    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ == 0) {
            delete this;
        }
    }
    int refCount_ = 0;
};

// An owning, intrusive smart pointer to a Ref.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* p) : p_(p) { retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { retain(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }
    void reset() { RefPtr().swapWith(*this); }

    // Gives up ownership without releasing; used only for conversions between RefPtrs.
    T* detach() { return std::exchange(p_, nullptr); }

    // Allocates a T and takes the first reference.
    template <typename... Args>
    static RefPtr make(Args&&... args) {
        return RefPtr(new T(std::forward<Args>(args)...));
    }

private:
    void swapWith(RefPtr& o) { std::swap(p_, o.p_); }
    void retain() {
        if (p_) static_cast<Ref*>(p_)->retain();
    }
    void releaseHeld() {
        if (p_) static_cast<Ref*>(std::exchange(p_, nullptr))->release();
    }
    T* p_ = nullptr;
};

// Takes a new reference on an object already owned elsewhere (for example `this`).
template <typename T>
RefPtr<T> retainRef(T* p) {
    return RefPtr<T>(p);
}

template <typename T, typename U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace eng

namespace eng {

// Two-phase construction: allocates a T, runs its init(args...) and hands back
// the owning pointer, or nothing when init reports failure.
template <typename T, typename... Args>
RefPtr<T> create(Args&&... args) {
    RefPtr<T> object = RefPtr<T>::make();
    if (!object->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return object;
}

} // namespace eng
