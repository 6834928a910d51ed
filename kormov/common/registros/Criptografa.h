#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kormov {

// The program's keyless line scrambler for the files exchanged with the
// insurer. Each character's Windows-1252 code moves across a threshold by an
// offset plus a one-bit term taken from the previous plain character, so the
// unscrambler tells the direction from the scrambled code alone.
//
// The four constants live here and nowhere else: both sides of the exchange
// must use the same values. With them, every printable Windows-1252 character
// (codes 32 to 255, except the undefined 0x8F) crosses to the other range:
// codes 32..142 become 144..255 and codes 144..255 become 31..143, so
// Descriptografa is the exact inverse of Criptografa over every such line.
namespace embaralhador {
inline constexpr int kLimiar = 144;  // codes below go up, the others down
inline constexpr int kDeslocamento = 112;
inline constexpr int kCodigoInicial = 0x4B;  // stands for the code before the first character
// The one-bit term: the lowest bit of the previous plain code.
constexpr int termo(int codigoAnterior) {
    return codigoAnterior & 1;
}
}  // namespace embaralhador

// Scrambles one line (without its terminator); same length, never fails.
// Characters outside Windows-1252 count as '?', as the ANSI conversion does.
QString Criptografa(const QString& linha);
// The same line as the Windows-1252 bytes a file carries.
QByteArray CriptografaEmBytes(const QString& linha);

// Restores a line scrambled by Criptografa; same length, never fails.
QString Descriptografa(const QString& linha);
// The same from the Windows-1252 bytes a file carries. Each character
// depends only on those before it, so the first n bytes of a scrambled line
// restore to the first n characters of its plain text.
QString DescriptografaBytes(QByteArrayView codigos);

}  // namespace kormov
