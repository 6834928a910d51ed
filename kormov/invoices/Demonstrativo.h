#pragma once

namespace kormov {

struct Contexto;
struct EstadoImpressao;

// The invoice statement of ctx.Fatura_Atual as a print run calls it, in the
// form the run's state gives (complete, summary or totals), on the current
// printer in the orientation the caller set. Outside a PDF run the caller
// ends the document; in a PDF run the statement ends it, converts it into its
// own PDF file (added to Arquivos_PDF), tells the user and clears
// Impressao_PDF. Errors reach the caller.
//
// The one place the dispatcher and the bank slip reach the statement by: the
// statement's own code is called from here.
void Imprime_Demonstrativo(Contexto& ctx, EstadoImpressao& Impressao);

}  // namespace kormov
