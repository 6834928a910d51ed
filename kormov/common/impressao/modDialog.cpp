/*
 * Shows the platform print dialog seeded with the context's printer and, on confirmation, copies
 * the choice onto that same printer object: first the printer itself, then each setting through a
 * guard that drops refusals.
 */
#include "kormov/common/impressao/modDialog.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// Applies one setting; a value the printer refuses leaves the old one.
template <typename Setter>
void aplica(Setter&& setter) {
    // Only platform::Error is swallowed; the settings already applied stay in place, and any other
    // exception reaches the caller.
    try {
        setter();
    } catch (const platform::Error&) {
    }
}

}  // namespace

int Dialogo_Impressora(Contexto& ctx, QWidget* Janela) {
    return Dialogo_Impressora_Flags(ctx, Janela, 0);
}

int Dialogo_Impressora_Flags(Contexto& ctx, QWidget* Janela, std::uint32_t /*Opcoes*/) {
    // A reference, so selecting another printer below changes the context's current printer for
    // every later caller.
    platform::printer::Printer& impressora = ctx.Printer;
    platform::printer::PrintSetup inicial;
    inicial.deviceName = impressora.deviceName();
    inicial.orientation = impressora.orientation();
    inicial.duplex = impressora.duplex();
    inicial.printQuality = impressora.printQuality();
    inicial.colorMode = impressora.colorMode();

    const std::optional<platform::printer::PrintSetup> escolha =
        platform::printer::showPrintDialog(Janela, inicial);
    if (!escolha) {
        return 1;
    }
    Aplica_Escolha_Impressora(impressora, *escolha);
    return 0;
}

void Aplica_Escolha_Impressora(platform::printer::Printer& Impressora,
                               const platform::printer::PrintSetup& Escolha) {
    const QString nome = Escolha.deviceName.toUpper();
    if (nome != Impressora.deviceName().toUpper()) {
        for (const platform::printer::PrinterInfo& instalada :
             platform::printer::installedPrinters()) {
            // The loop does not stop at a match: if several installed names equal the choice
            // without regard to case, the last one is selected; if none does, the current printer
            // stays.
            if (instalada.deviceName.toUpper() == nome) {
                Impressora.select(instalada);
            }
        }
    }
    aplica([&] { Impressora.setCopies(Escolha.copies); });
    aplica([&] { Impressora.setDuplex(Escolha.duplex); });
    aplica([&] { Impressora.setPaperSize(platform::printer::kPapelA4); });
    aplica([&] { Impressora.setPrintQuality(Escolha.printQuality); });
    aplica([&] { Impressora.setColorMode(Escolha.colorMode); });
}

}  // namespace kormov
