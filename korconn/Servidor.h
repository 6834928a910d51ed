#pragma once

// The library as a component server: its classes by identifier, its
// registration, and the entry points a loader calls.

#include "platform/com/Com.h"
#include "platform/com/Object.h"
#include "platform/com/Registration.h"

namespace korconn {

// The library's live objects and factory locks.
platform::com::ServerModule& Modulo();

// What registering this library (found at `caminho`) writes.
platform::com::ServerEntries Registro(const QString& caminho);

}  // namespace korconn

extern "C" {
platform::com::HRESULT DllGetClassObject(const QUuid& clsid, const QUuid& iid, void** object);
platform::com::HRESULT DllCanUnloadNow();
platform::com::HRESULT DllRegisterServer();
platform::com::HRESULT DllUnregisterServer();
}
