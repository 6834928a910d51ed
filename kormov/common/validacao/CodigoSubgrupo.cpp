/*
 * Checks that a sub-group code is 13 digits, and turns a typed code into one by padding with zeros
 * or mapping the test code.
 */
#include "kormov/common/validacao/CodigoSubgrupo.h"

namespace kormov {
namespace {

bool somenteDigitos(const QString& texto) {
    for (const QChar c : texto) {
        // Only ASCII 0 to 9 count, so other Unicode digits fail. An empty text passes here, so
        // callers check its size.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool codigoSubgrupoValido(const QString& codigo) {
    return codigo.size() == 13 && somenteDigitos(codigo);
}

std::optional<QString> normalizaCodigoSubgrupo(const QString& digitado) {
    const QString texto = digitado.trimmed();
    // The test code is caught before padding, which would otherwise give "0000999999999".
    if (texto == QStringLiteral("999999999")) {
        return QStringLiteral("9999999999999");
    }
    if (texto.isEmpty() || texto.size() > 13 || !somenteDigitos(texto)) {
        return std::nullopt;
    }
    // Left padding to 13, e.g. "12345" becomes "0000000012345".
    return (QStringLiteral("0000000000000") + texto).right(13);
}

}  // namespace kormov
