#pragma once

#include "kormov/invoices/SelecaoImpressao.h"
#include "platform/db/Recordset.h"

#include <vector>

class QWidget;

namespace kormov {

struct Contexto;

// A print run of the print-options window over its selection (not empty):
// the print dialog over `janela`, then the listing or the proposals, then
// the end of the print job, also when the dialog was cancelled. The
// proposals' flags become "S" only once the job ended well. A failure ends
// the job (the pages drawn so far go out) and reaches the caller, flags
// untouched.
void IniciarImpressao(Contexto& ctx, QWidget* janela, OpcaoImpressao opcao,
                      platform::db::Recordset& Rs_Movimento);

// The second copies of the proposals of the titulars of these CPFs, in this
// order, through the print dialog over `janela`; their flags are written "S"
// again once the job ended well. Failures as above.
void Imprime_Segunda_Via(Contexto& ctx, QWidget* janela, const std::vector<double>& cpfs);

}  // namespace kormov
