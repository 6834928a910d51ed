/*
 * Runs one part of a printed page so that a failure ends the print job before it propagates.
 * Platform errors keep their number and text but take the source "Form Imprimir - " plus the
 * part's name. Other std exceptions become erroPrograma with their message.
 */
#include "kormov/invoices/ErroImpressao.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"

namespace kormov {

void Encerra_Impressao_Apos_Erro(Contexto& ctx) {
    try {
        ctx.Printer.endDoc();
    } catch (const std::exception&) {
        // The error that stopped the run is the one the user must see.
    }
}

void Executa_Parte_Impressao(Contexto& ctx, const QString& parte,
                             const std::function<void()>& corpo) {
    const QString fonte = QStringLiteral("Form Imprimir - ") + parte;
    try {
        corpo();
    } catch (const platform::Error& e) {
        // Errors numbered 0 and cancelled prints pass through unchanged and leave the job open.
        if (e.number() == 0 || e.number() == kErroImpressaoCancelada) {
            throw;
        }
        Encerra_Impressao_Apos_Erro(ctx);
        throw platform::Error(e.number(), fonte, e.description());
    } catch (const std::exception& e) {
        Encerra_Impressao_Apos_Erro(ctx);
        throw platform::Error(platform::erroPrograma, fonte, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace kormov
