/*
 * Reads recordset columns as numbers and texts, and converts numbers to and from the program's
 * text form. A NULL raises error 94, a value that is not a number raises error 13, and a whole
 * number outside 16 bits raises error 6, where the bare conversions would give 0 or an empty text.
 * inteiroCampo builds on numeroCampo, so a NULL reaches it as error 94 before any range check.
 */
#include "kormov/common/escrita/FieldValues.h"

#include "platform/errors/Error.h"

#include "kormov/common/escrita/FormataCampoSQL.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace kormov {
namespace {

const QString kFonte = QStringLiteral("KORMOV");

[[noreturn]] void usoInvalidoNull(const QString& campo) {
    throw platform::Error(kErroUsoInvalidoNull, kFonte,
                          QStringLiteral("Uso inválido de Null (%1)").arg(campo));
}

[[noreturn]] void tiposIncompativeis(const QString& valor) {
    throw platform::Error(kErroTiposIncompativeis, kFonte,
                          QStringLiteral("Tipos incompatíveis: \"%1\"").arg(valor));
}

}  // namespace

double numeroCampo(const platform::db::Recordset& rs, const QString& campo) {
    const QVariant v = rs.value(campo);
    if (v.isNull()) {
        usoInvalidoNull(campo);
    }
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok) {
        tiposIncompativeis(v.toString());
    }
    return n;
}

qint16 inteiroCampo(const platform::db::Recordset& rs, const QString& campo) {
    // Rounds to the nearest whole number under the current rounding mode (halves to even by
    // default), so 2.5 gives 2 and 32767.4 gives 32767. The range is checked after rounding, so
    // 32767.6 raises error 6.
    const double n = std::nearbyint(numeroCampo(rs, campo));
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()) {
        throw platform::Error(kErroEstouro, kFonte, QStringLiteral("Estouro (%1)").arg(campo));
    }
    return static_cast<qint16>(n);
}

QString textoCampo(const platform::db::Recordset& rs, const QString& campo) {
    const QVariant v = rs.value(campo);
    if (v.isNull()) {
        usoInvalidoNull(campo);
    }
    return v.toString();
}

double lerNumeroPrograma(const QString& texto) {
    // Takes either plain digits or groups of exactly three digits after each '.', then an optional
    // ',' with decimals. '1.500,5' and '1500' match; '1.50' and '1,500.5' do not.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*[-+]?(\d{1,3}(\.\d{3})+|\d+)(,\d*)?\s*$)"));
    if (!forma.match(texto).hasMatch()) {
        tiposIncompativeis(texto);
    }
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString textoNumeroPrograma(double valor) {
    // Writes four decimals, then drops trailing zeros and a bare point: 1500.5 gives '1500.5000',
    // then '1500.5', then '1500,5'. A small negative such as -0.00001 ends as '-0' and is shown as
    // '0'.
    QString t = QString::number(valor, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) {
        t.chop(1);
    }
    if (t.endsWith(QLatin1Char('.'))) {
        t.chop(1);
    }
    if (t == QLatin1String("-0")) {
        t = QStringLiteral("0");
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString textoMontante(double valor) {
    // Fifteen significant digits absorb the double's last-bit noise, so 0.1 + 0.2 shows as '0.3'.
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), Separador_Decimal());
}

}  // namespace kormov
