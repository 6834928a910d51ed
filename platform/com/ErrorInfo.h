#pragma once

#include "platform/com/Com.h"
#include "platform/errors/Error.h"

#include <optional>

namespace platform::com {

// The error pending on the calling thread, shared by the program and every
// library it loads (the platform library exists once per process). A library
// member that fails leaves its error here and returns a failure code; the
// caller's check turns the two back into the program's exception. The program
// also leaves an error here before asking the library to report it.
void setErrorInfo(const Error& error);
void clearErrorInfo();
// The pending error, left pending.
std::optional<Error> errorInfo();
// The pending error, no longer pending.
std::optional<Error> takeErrorInfo();

// The failure code that carries an error: its number when that is a failure
// code already, else the number in the automation-error range (0x800A....).
HRESULT hresultOf(const Error& error);

// Raises the pending error (or one made from `result` when none is pending)
// when `result` is a failure; does nothing otherwise.
void check(HRESULT result);

// The error pending for a failure code that came with no error information.
Error errorFromHresult(HRESULT result, const QString& source = QString());

}  // namespace platform::com
