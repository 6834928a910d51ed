#pragma once

#include <QDate>
#include <QString>

namespace kormov {

// Rewrites a date field of an employer's own layout, read in the shape its
// format code names, as "AAAA/MM/DD". Codes 1 to 8 take year, month and day
// at fixed places; code 9 reads a three-letter month name (Portuguese or
// English, lower case only). Any other code leaves the text as it is.
//
// A two-digit year belongs to this century up to the current year's two
// digits and to the last one after them, so the files of the last decade
// keep their dates. `anoAtual` is the year that pivot is taken from.
void Trata_edicao_data(int codigo, QString& data, int anoAtual = QDate::currentDate().year());

}  // namespace kormov
