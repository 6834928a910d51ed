/*
 * Builds error 482, source "Printer", with the detail appended to its message.
 */
#include "platform/printer/PrinterError.h"

namespace platform::printer {

Error printerError(const QString& detail) {
    return Error(kErroImpressora, QStringLiteral("Printer"),
                 QStringLiteral("Erro de impressora: %1").arg(detail));
}

}  // namespace platform::printer
