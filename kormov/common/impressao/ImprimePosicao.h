#pragma once

#include <QString>

#include <cstdint>

namespace kormov {

struct Contexto;

// Prints Texto on the current printer with its top left at (X, Y), in twips,
// in the font the caller set, and moves to the start of the next line.
// Printer errors reach the caller.
void Imprime_Posicao(Contexto& ctx, std::int32_t Y, std::int32_t X, QString Texto);

}  // namespace kormov
