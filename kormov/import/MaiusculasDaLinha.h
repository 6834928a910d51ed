#pragma once

#include <QString>

namespace kormov {

// A field of an imported line in upper case, one character for one and only
// where the upper case is still a Latin-1 character, so that no field grows
// past its width in the fixed layout.
inline QString maiusculas(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        const QChar m = c.toUpper();
        if (m.unicode() < 0x100) {
            c = m;
        }
    }
    return r;
}

}  // namespace kormov
