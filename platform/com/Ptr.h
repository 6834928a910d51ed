#pragma once

#include "platform/com/Com.h"
#include "platform/com/ErrorInfo.h"

#include <utility>

namespace platform::com {

// Holds one reference to a component object and releases it when it goes.
template <class T>
class Ptr {
public:
    Ptr() = default;
    // Takes over a reference the caller already holds.
    static Ptr adopt(T* p) {
        Ptr ptr;
        ptr.p_ = p;
        return ptr;
    }
    // Adds a reference of its own.
    explicit Ptr(T* p) : p_(p) {
        if (p_) {
            p_->AddRef();
        }
    }
    Ptr(const Ptr& other) : Ptr(other.p_) {}
    Ptr(Ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ptr& operator=(Ptr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~Ptr() { reset(); }

    void reset() {
        if (T* p = std::exchange(p_, nullptr)) {
            p->Release();
        }
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // For an out parameter that receives a new reference.
    void** put() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

    // The same object through another of its interfaces; raises when it has
    // none by that identifier.
    template <class U>
    Ptr<U> as() const {
        Ptr<U> other;
        if (!p_) {
            throw errorFromHresult(E_POINTER);
        }
        check(p_->QueryInterface(U::iid, other.put()));
        return other;
    }

private:
    T* p_ = nullptr;
};

}  // namespace platform::com
