#pragma once

#include <QString>

namespace kormov {

// A text laid into a literal mask, as the employer's Windows formatted codes
// for display ("@@@.@@@.@@@-@@" for a CPF). '@' takes one character of the
// text, or a blank when the text has run out; '&' takes one character, or
// nothing; every other character of the mask is copied as it stands. The
// text fills the placeholders from the right, so a shorter text leaves the
// left ones blank ("1234567890" becomes " 12.345.678-90"); a mask beginning
// with '!' fills them from the left instead. Characters beyond the
// placeholders are put before the mask's first one, so nothing is lost.
QString Formata_Mascara(const QString& texto, const QString& mascara);

// The mask of a CPF.
inline const QString kMascaraCPF = QStringLiteral("@@@.@@@.@@@-@@");

}  // namespace kormov
