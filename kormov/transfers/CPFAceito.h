#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// A provisional CPF ("CPF aceito") is one whose first nine digits, written
// with eleven, are the policy number (4 digits up to 9999, else 5) followed
// by the person's certificate (5 digits below policy 10000, else 4). Such a
// person still needs a new CPF before the insurer accepts a move of him.
bool CPF_Provisorio(const QString& codigoSubgrupo, double certificado, double cpf);

// True when a row of the plan in the current sub-group that is not being
// excluded still carries a provisional CPF without a new CPF.
bool Plano_Possui_CPF_Aceito(Contexto& ctx, qint16 plano);

}  // namespace kormov
