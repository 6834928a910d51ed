/*
 * Moves the printer's current point to X, then Y, and prints the text there.
 */
#include "kormov/common/impressao/ImprimePosicao.h"

#include "kormov/common/Contexto.h"

namespace kormov {

void Imprime_Posicao(Contexto& ctx, std::int32_t Y, std::int32_t X, QString Texto) {
    ctx.Printer.setCurrentY(Y);
    ctx.Printer.setCurrentX(X);
    ctx.Printer.print(Texto);
}

}  // namespace kormov
