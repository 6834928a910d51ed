#pragma once

#include "platform/printer/PrintDialog.h"

#include <cstdint>

class QWidget;

namespace kormov {

struct Contexto;

// The print dialog of the printing windows, started from the current printer.
// Returns 0 when the user confirmed (the choice is then applied to the current
// printer) and 1 when the user cancelled (nothing changes). The caller sets
// the page orientation afterwards: the dialog's orientation is not applied.
int Dialogo_Impressora(Contexto& ctx, QWidget* Janela);

// The same, with the dialog's option flags; the program's dialog has none of
// the options they select, so they change nothing.
int Dialogo_Impressora_Flags(Contexto& ctx, QWidget* Janela, std::uint32_t Opcoes);

// Applies a confirmed choice: the chosen printer (names compared without
// regard to case) becomes current, then copies, duplex, A4 paper whatever was
// chosen, quality and colour are set in this order, each setting the printer
// refuses keeping its value. The orientation is left as it was.
void Aplica_Escolha_Impressora(platform::printer::Printer& Impressora,
                               const platform::printer::PrintSetup& Escolha);

}  // namespace kormov
