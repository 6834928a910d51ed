#pragma once

#include "kormov/common/formatacao/NumerosEDatas.h"

#include <QDate>
#include <QString>

namespace kormov {

// The day serial of the date asked last, kept: a pass asks for the period's
// start line after line.
class UltimoSerial {
public:
    const QString& de(const QDate& data) {
        if (serial_.isNull() || data != data_) {
            data_ = data;
            serial_ = serialData(data);
        }
        return serial_;
    }

private:
    QDate data_;
    QString serial_;
};

// True when the line holds nothing but blanks (what trimming would empty),
// without making the trimmed copy.
inline bool soBrancos(const QString& linha) {
    for (const QChar c : linha) {
        if (!c.isSpace()) {
            return false;
        }
    }
    return true;
}

}  // namespace kormov
