/*
 * Runs print jobs for the movement documents: listings, proposals and second copies of proposals.
 * Each entry point first shows the printer dialog and ends the document if the user does not
 * confirm. Otherwise it passes the page drawing to executa. executa ends the document, or on an
 * exception calls Encerra_Impressao_Apos_Erro and rethrows. Only after a clean end does it mark
 * the proposals that went out as printed, so a failed job marks none.
 */
#include "kormov/invoices/ImpressaoMovimento.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/impressao/modDialog.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/invoices/ErroImpressao.h"
#include "kormov/invoices/ListagemMovimento.h"
#include "kormov/invoices/PropostaAdesao.h"
#include "platform/ui/WaitCursor.h"

namespace kormov {

namespace {

// Runs the pages, ends the job, and only then writes the flags of the
// proposals that went out.
template <class Paginas>
void executa(Contexto& ctx, PropostaAdesao* proposta, Paginas&& paginas) {
    try {
        // Both paging and endDoc sit inside the try, so a failure while ending the job also goes
        // through the error shutdown.
        paginas();
        ctx.Printer.endDoc();
    } catch (...) {
        Encerra_Impressao_Apos_Erro(ctx);
        throw;
    }
    // Marking happens after endDoc returns, and only when a proposal printer was passed in.
    if (proposta != nullptr) {
        Marca_Propostas_Impressas(ctx, proposta->impressos());
    }
}

}  // namespace

void IniciarImpressao(Contexto& ctx, QWidget* janela, OpcaoImpressao opcao,
                      platform::db::Recordset& Rs_Movimento) {
    // A result of 0 from the dialog means the user confirmed.
    const bool confirmado = Dialogo_Impressora(ctx, janela) == 0;
    const platform::ui::WaitCursor ampulheta;
    if (!confirmado) {
        // A cancelled dialog still ends the document.
        ctx.Printer.endDoc();
        return;
    }
    // Both the first printing and the second copy go through PropostaAdesao. Every other option
    // prints a listing.
    if (opcao == OpcaoImpressao::Proposta || opcao == OpcaoImpressao::SegundaVia) {
        PropostaAdesao proposta(ctx);
        executa(ctx, &proposta, [&] { proposta.Imprime(Rs_Movimento); });
        return;
    }
    ListagemMovimento listagem(ctx, opcao);
    executa(ctx, nullptr, [&] {
        // Reading the parameters and loading the plan's coverages happen inside executa, so a
        // failure there also closes the job.
        listagem.Le_Parametro();
        Carrega_Coberturas_Plano(ctx, QString());
        listagem.Imprime(Rs_Movimento);
    });
}

void Imprime_Segunda_Via(Contexto& ctx, QWidget* janela, const std::vector<double>& cpfs) {
    const bool confirmado = Dialogo_Impressora(ctx, janela) == 0;
    const platform::ui::WaitCursor ampulheta;
    if (!confirmado) {
        ctx.Printer.endDoc();
        return;
    }
    // Second copies always print in portrait.
    ctx.Printer.setOrientation(platform::printer::kRetrato);
    PropostaAdesao proposta(ctx);
    executa(ctx, &proposta, [&] {
        for (const double cpf : cpfs) {
            platform::db::Recordset titular = Titular_Por_CPF(ctx, cpf);
            // A CPF with no matching titular is skipped without any message.
            if (!titular.atEnd()) {
                proposta.Compoe_Pagina(titular);
            }
        }
    });
}

}  // namespace kormov
