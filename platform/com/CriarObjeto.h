#pragma once

#include "platform/com/Com.h"
#include "platform/com/Ptr.h"

#include <QString>

namespace platform::com {

// The error number of a creation that fails (the program's "can't create
// object").
inline constexpr std::int32_t erroCriacaoObjeto = 429;

// Creates an object of the class registered under `progid` ("KorConn.Erro"):
// the registry gives the class identifier and the library that serves it; the
// library is loaded (once per process, never unloaded) and asked for the
// class's factory. Raises platform::Error when the name is not registered, the
// library is missing or not a component library, or the class's own creation
// fails (then with that error).
Ptr<IUnknown> CriarObjeto(const QString& progid);

template <class T>
Ptr<T> CriarObjeto(const QString& progid) {
    return CriarObjeto(progid).as<T>();
}

// A ProgID is letters, digits and '_' in two or more parts joined by '.',
// starting with a letter, at most 39 characters.
bool validProgId(const QString& progid);

}  // namespace platform::com
