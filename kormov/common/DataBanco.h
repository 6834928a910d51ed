#pragma once

#include <QDate>
#include <QVariant>

namespace kormov {

// A date column as the database gives it back: a date, or the text
// "yyyy/mm/dd" (anything after the tenth character is ignored). Any other
// value is an invalid date.
QDate dataBanco(const QVariant& valor);

}  // namespace kormov
