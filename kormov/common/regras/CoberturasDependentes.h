#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// Brings the pending movements of the titular in Dados_Titular's spouses or
// dependants (the person type Dados_Plano.PLA_TPDEPEND) in line with him: his
// plan and certificate, coverage rows derived from his, no proposal needed.
// A dependant whose exclusion or transfer out is pending is left as it is.
// Runs inside the caller's transaction; Registro_Movimento is left holding
// the last dependant handled.
void Atualiza_Coberturas_Dependentes(Contexto& ctx, const QString& codsbg);

// Replaces the pending coverage rows of one spouse or dependant by rows
// derived from the titular's pending rows through the plan's percentages and
// limits for the person's type; a coverage whose derived capital is 0 gets no
// row. Runs inside the caller's transaction.
void Gera_Coberturas_Dependente(Contexto& ctx, const QString& codsbg, const QString& cpfTitular,
                                qint16 plano, const QString& cpfPessoa, qint16 tipoPessoa);

}  // namespace kormov
