#pragma once

#include <QString>

#include <optional>

namespace kormov {

// The text that prints a bank slip's digits as bars in the font
// "Interleaved 2of5 NT": "(", one character per pair of digits (the pair's
// value nn as the Windows-1252 character nn + 48 up to 49, nn + 142 from 50),
// ")". Nothing for an odd count of digits, which no pair of bars can show.
std::optional<QString> codificaBarras(const QString& digitos);

}  // namespace kormov
