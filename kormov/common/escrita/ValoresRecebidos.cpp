/*
 * Turns the texts of a received record into integers, leading numbers and dates, raising the
 * shared error 13 when a text does not have the expected form. It also runs a writer's body so
 * that any failure leaves it under an "ATUALIZACAO - " source. inteiroRecebido tries a
 * plain-digits reading before the pattern and range check. dataRecebida leaves the reading of the
 * serial to dataDoSerial.
 */
#include "kormov/common/escrita/ValoresRecebidos.h"

#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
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
    // Nine digits or fewer and nothing else, as almost every field of a
    // received line is: the number without the pattern's look (it would say
    // the same and both bounds hold).
    if (!texto.isEmpty() && texto.size() <= 9) {
        qint32 n = 0;
        bool digitos = true;
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digitos = false;
                break;
            }
            n = n * 10 + static_cast<qint32>(u - u'0');
        }
        // Nine digits reach at most 999999999, so n cannot overflow here. With bits 16, "40000" is
        // all digits but fails this limit, so it falls through to the pattern and then raises
        // error 6 below.
        const qint32 limite =
            bits == 16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
        if (digitos && n <= limite) {
            return n;
        }
    }
    // The pattern turns away empty or blank text, decimals and letters with 13 before any range is
    // checked.
    static const QRegularExpression forma(QStringLiteral(R"(^\s*[-+]?\d+\s*$)"));
    if (!forma.match(texto).hasMatch()) {
        tiposIncompativeis(texto);
    }
    bool ok = false;
    // The form already matched, so a failed read here can only be a number too long for 64 bits,
    // and that is reported as 6 rather than 13.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    const qlonglong limite =
        bits == 16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    // The lower bound is one beyond -limite: with 16 bits, -32768 passes and -32769 raises 6.
    if (!ok || n > limite || n < -limite - 1) {
        throw platform::Error(kErroEstouro, QStringLiteral("KORMOV"), QStringLiteral("Estouro"));
    }
    return static_cast<qint32>(n);
}

double numeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    double n = 0;
    // Reading stops at the first non-digit, so "12AB" gives 12, and a sign with no digits after it
    // gives 0.
    for (; i < t.size() && t[i].isDigit(); ++i) {
        n = n * 10 + t[i].digitValue();
    }
    return negativo ? -n : n;
}

QDate dataRecebida(const QString& serial) {
    const QDate data = dataDoSerial(serial.trimmed());
    // Only an empty text, more than 8 characters or a non-digit is invalid; "00000000" passes as
    // 30/12/1899.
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
        throw platform::Error(platform::erroPrograma, fonte, e.description());
    } catch (const std::exception& e) {
        throw platform::Error(platform::erroPrograma, fonte, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace kormov
