#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kormov {

// One or more ASCII digits and nothing else: no sign, point or blank.
inline bool soDigitos(QStringView texto) {
    if (texto.isEmpty()) {
        return false;
    }
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The value of 1 to `maximo` ASCII digits and nothing else; nothing for any
// other text.
inline std::optional<qint64> soAlgarismosExatos(QStringView t, qsizetype maximo) {
    if (t.isEmpty() || t.size() > maximo) {
        return std::nullopt;
    }
    qint64 n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The same with blanks around. The numbers of a received or imported line
// are plain digits nearly always, and this reads them without a locale's
// parser.
inline std::optional<qint64> soAlgarismos(const QString& texto, qsizetype maximo) {
    return soAlgarismosExatos(QStringView(texto).trimmed(), maximo);
}

}  // namespace kormov
