#pragma once

#include "platform/errors/Error.h"

#include <QString>

namespace platform::printer {

inline constexpr int kErroValorInvalido = 380;
inline constexpr int kErroFiguraInvalida = 481;
inline constexpr int kErroImpressora = 482;

// The error every printer operation raises when the printer, its spool or its
// fonts fail, with what went wrong.
Error printerError(const QString& detail);

}  // namespace platform::printer
