#pragma once

// The small component model through which the program reaches the connection
// library by class name only: reference-counted objects that answer interface
// requests by 128-bit identifier, class factories, and a result code plus error
// information crossing the library boundary.

#include <QUuid>

#include <cstdint>

namespace platform::com {

using HRESULT = std::int32_t;

inline constexpr HRESULT hr(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hr(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = hr(0x80004002u);
inline constexpr HRESULT E_POINTER = hr(0x80004003u);
inline constexpr HRESULT E_FAIL = hr(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = hr(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hr(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154u);
inline constexpr HRESULT SELFREG_E_CLASS = hr(0x80040201u);

inline constexpr bool succeeded(HRESULT h) {
    return h >= 0;
}
inline constexpr bool failed(HRESULT h) {
    return h < 0;
}

// Every interface derives from this one and names its identifier as `iid`.
struct IUnknown {
    static constexpr QUuid iid{0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00,
                               0x00,       0x00,   0x00,   0x00, 0x46};

    virtual HRESULT QueryInterface(const QUuid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    static constexpr QUuid iid{0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00,
                               0x00,       0x00,   0x00,   0x00, 0x46};

    virtual HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The functions a component library exports (with C linkage).
using DllGetClassObjectFn = HRESULT (*)(const QUuid& clsid, const QUuid& iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();

}  // namespace platform::com
