#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kormov {

// The texts a printed movement row shows for its codes.
struct LiteraisMovimento {
    QString Lit_Tipo;
    QString Lit_Sexo;
    QString Lit_Estado_Civil;
    QString Lit_Movimento;
    QString Lit_CPF;
};

// The texts of the current row of a MOVIMENTO selection (MOV_TIPO, MOV_SEXO,
// MOV_CPF, MOV_ESTCIVIL, MOV_TPMOV). A code without a text of its own gives
// an empty one.
LiteraisMovimento TRATA_LIT(const platform::db::Recordset& Rs_Movimento);

// A CPF's 11 digits, zero-filled on the left, as ddd.ddd.ddd-dd.
QString cpfImpresso(double cpf);

}  // namespace kormov
