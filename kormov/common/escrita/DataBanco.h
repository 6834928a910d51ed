#pragma once

#include <QDate>
#include <QVariant>

namespace kormov {

// A date column as the database gives it back: a date, or the text
// "yyyy/mm/dd" (anything after the tenth character is ignored). Any other
// value is an invalid date.
QDate dataBanco(const QVariant& valor);

// The same, also taking "yyyy-mm-dd" (as a date-time value's text begins):
// what the windows and printed forms read a date column with.
QDate dataGravada(const QVariant& valor);

}  // namespace kormov
