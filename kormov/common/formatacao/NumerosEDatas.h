#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The program's one rendering of numbers and dates as the employer's Windows
// showed them: Brazilian separators ("1.234,56", "dd/mm/yyyy") whatever the
// machine's locale, and the rounding the insurer's figures were computed with.
namespace kormov {

// A number through a pattern of '0' (digit always shown), '#' (digit shown
// when significant), ',' between placeholders (thousands grouping, shown as
// '.') and '.' (decimal point, shown as ','), e.g. "#,##0", "###,##0.00",
// "00000000". The value is rounded to the pattern's decimals with halves away
// from zero. Text before the first and after the last placeholder is copied.
QString Format(double value, const QString& pattern);

// A date or moment through a pattern of d, dd, m, mm, yy, yyyy, h, hh, n, nn,
// s, ss (an m right after an hour or right before seconds is the minute);
// any other character is copied. "dd/mm/yyyy", "yyyymmddhhnnss", "hh:mm:ss".
// An invalid date gives an empty text.
QString Format(const QDate& date, const QString& pattern);
QString Format(const QDateTime& moment, const QString& pattern);
QString Format(const QTime& time, const QString& pattern);

// value rounded to `decimals` places, halves away from zero (2.5 -> 3,
// -0.125 -> -0.13). The value is first taken to 15 significant digits, so a
// binary near-half such as 1.005 rounds as the decimal it was written as.
double arredonda(double value, int decimals);

// The day serial of a date: days since 30/12/1899, as 8 digits ("00038485"
// for 13/05/2005). An invalid date gives "00000000".
QString serialData(const QDate& date);

// The date of an 8-digit-or-shorter day serial; an invalid QDate when the
// text is empty or holds anything but digits. "00000000" is serial 0, that is
// 30/12/1899, which the program also writes for "no valid date": callers that
// read such fields decide what it means to them.
QDate dataDoSerial(const QString& serial);

// A whole number (CPF, certificate, code) as the digits a record field holds:
// no separators, no decimals, 0 as "0".
inline QString digitos(double valor) {
    return QString::number(valor, 'f', 0);
}

// The first day of the serial count, 30/12/1899, by its day number: asked
// for every date of every line, it needs no calendar work.
inline QDate inicioSerial() {
    return QDate::fromJulianDay(2415019);
}

}  // namespace kormov
