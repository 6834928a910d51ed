/*
 * Turns texts from a received file into typed values and raises program errors when a text does
 * not fit. comFonteAtualizacao re-raises any error from its body under the source "ATUALIZACAO - "
 * followed by the given title.
 */
#include "kormov/common/ValoresRecebidos.h"

#include "kormov/common/FieldValues.h"
#include "kormov/common/FormatoVB.h"
#include "platform/errors/Error.h"

#include <QRegularExpression>

#include <limits>

namespace kormov {

namespace {

[[noreturn]] void tiposIncompativeis(const QString& texto) {
    throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                          QStringLiteral("Tipos incompatíveis: \"%1\"").arg(texto));
}

}  // namespace

qint32 inteiroRecebido(const QString& texto, int bits) {
    // Allows optional blanks, an optional sign and digits only: "1.5", "" and "12a" all raise
    // Tipos incompatíveis.
    static const QRegularExpression forma(QStringLiteral(R"(^\s*[-+]?\d+\s*$)"));
    if (!forma.match(texto).hasMatch()) {
        tiposIncompativeis(texto);
    }
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    // For 16 bits, 32767 and -32768 pass while 32768 and -32769 raise Estouro; ok is false when
    // even a qlonglong cannot hold the digits.
    const qlonglong limite =
        bits == 16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (!ok || n > limite || n < -limite - 1) {
        throw platform::Error(kErroEstouro, QStringLiteral("KORMOV"), QStringLiteral("Estouro"));
    }
    return static_cast<qint32>(n);
}

// Reads only a leading sign and digits and ignores the rest: " 12,50" gives 12, "-3x" gives -3,
// and a blank or "abc" gives 0.
double numeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    double n = 0;
    for (; i < t.size() && t[i].isDigit(); ++i) {
        n = n * 10 + t[i].digitValue();
    }
    return negativo ? -n : n;
}

QDate dataRecebida(const QString& serial) {
    const QDate data = dataDoSerial(serial.trimmed());
    if (!data.isValid()) {
        tiposIncompativeis(serial);
    }
    return data;
}

void comFonteAtualizacao(const QString& titulo, const std::function<void()>& corpo) {
    const QString fonte = QStringLiteral("ATUALIZACAO - ") + titulo;
    try {
        corpo();
    } catch (const platform::Error& e) {
        // The number becomes erroPrograma; only the inner error's description is kept.
        throw platform::Error(platform::erroPrograma, fonte, e.description());
    } catch (const std::exception& e) {
        throw platform::Error(platform::erroPrograma, fonte, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace kormov
