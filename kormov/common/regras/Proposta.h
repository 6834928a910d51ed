#pragma once

#include "platform/db/Recordset.h"

namespace kormov {

struct Contexto;

// Whether the movement in Registro_Movimento needs an enrolment proposal,
// from the sub-group's proposal settings, the beneficiaries (against
// Beneficiario_Anterior) and Valores_Capital.Capital_Excedido.
bool Necessita_Proposta(const Contexto& ctx);

// Stores Registro_Movimento.Flag_Proposta in the stored movement of the
// current sub-group whose CPF and person type are those of the current row
// of Rs_Movimento.
void Atualiza_Flag_Proposta(Contexto& ctx, const platform::db::Recordset& Rs_Movimento);

}  // namespace kormov
