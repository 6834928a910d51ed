/*
 * Packs each pair of digits into one byte between "(" and ")" and reads the bytes as Windows-1252
 * text for the bar-code font.
 */
#include "kormov/common/impressao/CodigoBarras.h"

#include "platform/text/Windows1252.h"

#include <QByteArray>

namespace kormov {

std::optional<QString> codificaBarras(const QString& digitos) {
    if (digitos.size() % 2 != 0) {
        return std::nullopt;
    }
    QByteArray codigos("(");
    for (int i = 0; i + 1 < digitos.size(); i += 2) {
        // A pair that is not a number reads as 0 and prints as the bars of 00.
        const int par = digitos.mid(i, 2).toInt();
        // Pair 49 becomes byte 97, and pair 50 becomes byte 192.
        codigos.append(static_cast<char>(par <= 49 ? par + 48 : par + 142));
    }
    codigos.append(')');
    return platform::text::decodeWindows1252(codigos);
}

}  // namespace kormov
