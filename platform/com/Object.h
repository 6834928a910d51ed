#pragma once

#include "platform/com/Com.h"
#include "platform/com/ErrorInfo.h"

#include <QList>

#include <atomic>
#include <exception>
#include <new>

namespace platform::com {

// What keeps a component library in use: its live objects and the locks its
// callers hold on its class factories.
class ServerModule {
public:
    void lock() { ++count_; }
    void unlock() { --count_; }
    bool canUnload() const { return count_.load() == 0; }

private:
    std::atomic<long> count_{0};
};

// The reference counting and interface answering of an object that implements
// one interface. `aliases` are further identifiers answered with the same
// interface (an earlier version's identifier).
template <class Interface>
class Object : public Interface {
public:
    explicit Object(ServerModule& module, QList<QUuid> aliases = {})
        : module_(module), aliases_(std::move(aliases)) {
        module_.lock();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HRESULT QueryInterface(const QUuid& iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        if (iid == IUnknown::iid || iid == Interface::iid || aliases_.contains(iid)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual ~Object() { module_.unlock(); }

private:
    std::atomic<std::uint32_t> refs_{1};
    ServerModule& module_;
    QList<QUuid> aliases_;
};

// Runs a member's body at the library boundary: an error it raises is left
// pending for the caller and comes back as a failure code.
template <class Body>
HRESULT guarded(Body&& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (const Error& e) {
        setErrorInfo(e);
        return hresultOf(e);
    } catch (const std::bad_alloc&) {
        setErrorInfo(errorFromHresult(E_OUTOFMEMORY));
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        setErrorInfo(Error(E_FAIL, QString(), QString::fromLocal8Bit(e.what())));
        return E_FAIL;
    } catch (...) {
        setErrorInfo(errorFromHresult(E_UNEXPECTED));
        return E_UNEXPECTED;
    }
}

// A member that answers through an out-parameter: a null pointer is
// refused, the answer starts out empty (a failure leaves it so), and the
// body's result is stored under guarded.
template <class T, class Body>
HRESULT guardedOut(T* out, Body&& body) noexcept {
    if (!out) {
        return E_POINTER;
    }
    *out = T{};
    return guarded([&] { *out = body(); });
}

// A property read: a null pointer is refused, else the value is copied out.
template <class T>
HRESULT readProperty(T* out, const T& value) noexcept {
    if (!out) {
        return E_POINTER;
    }
    *out = value;
    return S_OK;
}

// Creates objects of class T (constructed from the module); a constructor that
// raises makes the creation fail with its error.
template <class T>
class ClassFactory final : public Object<IClassFactory> {
public:
    explicit ClassFactory(ServerModule& module) : Object(module), module_(module) {}

    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer) {
            return CLASS_E_NOAGGREGATION;
        }
        T* created = nullptr;
        const HRESULT made = guarded([&] { created = new T(module_); });
        if (failed(made)) {
            return made;
        }
        const HRESULT answered = created->QueryInterface(iid, object);
        created->Release();
        return answered;
    }

    HRESULT LockServer(bool lock) override {
        lock ? module_.lock() : module_.unlock();
        return S_OK;
    }

private:
    ServerModule& module_;
};

}  // namespace platform::com
