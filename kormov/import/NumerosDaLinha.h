#pragma once

#include "kormov/common/formatacao/Algarismos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

#include <QString>
#include <QStringView>

#include <cmath>
#include <optional>

namespace kormov {

// The numbers an import reads from every line are plain digits nearly always.
// These read such a text at once and leave anything else to Qt's conversion,
// so each gives what trimmed().toDouble() / toLongLong() / toInt() gives.

// trimmed().toDouble(): up to 15 digits are exact in a double.
inline double numeroDoTexto(const QString& texto) {
    if (const auto n = soAlgarismos(texto, 15)) {
        return static_cast<double>(*n);
    }
    return texto.trimmed().toDouble();
}

// trimmed().toLongLong(): up to 18 digits always fit.
inline qint64 inteiroLongoDoTexto(const QString& texto) {
    if (const auto n = soAlgarismos(texto, 18)) {
        return *n;
    }
    return texto.trimmed().toLongLong();
}

// trimmed().toInt(): up to 9 digits always fit.
inline int inteiroDoTexto(const QString& texto) {
    if (const auto n = soAlgarismos(texto, 9)) {
        return static_cast<int>(*n);
    }
    return texto.trimmed().toInt();
}

// Format(valor, "#,##0"), the text of a capital: a whole capital of up to 15
// digits (what the capital routines leave) is written at once, with a point
// between thousands.
inline QString capitalComMilhares(double valor) {
    const double magnitude = std::fabs(valor);
    if (!(magnitude < 1e15 && magnitude == std::trunc(magnitude))) {
        return Format(valor, QStringLiteral("#,##0"));
    }
    const QString digitos = QString::number(static_cast<qint64>(magnitude));
    const bool negativo = valor < 0;
    const qsizetype n = digitos.size();
    QString texto;
    texto.reserve(n + n / 3 + 1);
    if (negativo) {
        texto += u'-';
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            texto += u'.';
        }
        texto += digitos[i];
    }
    return texto;
}

}  // namespace kormov
