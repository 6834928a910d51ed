#pragma once

#include "platform/db/Recordset.h"

#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace kormov {

// The current sub-group's movement rows and coverage rows, read once and
// walked by every stage of the pre-validation and by the send file, in place
// of one read per stage through the encrypted file's pages. Rows keep the
// order the engine gives for the sub-group (its person index), the order
// each stage's own statement gave.
struct LeituraSubgrupo {
    // "rowid" then every MOVIMENTO column the stages and the send file read.
    platform::db::Recordset movimentos;
    // MOV_COB_CPF, MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR,
    // MOV_COB_VALANT.
    platform::db::Recordset coberturas;
    // Every person type, movement type, CPF and titular CPF is a number or
    // empty, and every registration number and proposal flag a text or empty: the conditions
    // of the stages and of the send file can then be decided here exactly as
    // the engine decides them. Otherwise the engine decides them again.
    bool comparavel = false;

    // The numbers the conditions compare, per row of movimentos (only when
    // comparavel); nothing for an empty value.
    struct Numeros {
        std::optional<double> cpf, tipo, tpmov, titular;
    };
    std::vector<Numeros> numeros;

    static LeituraSubgrupo le(platform::db::Connection& banco, const QString& codigo);

    // Column positions in movimentos.
    int rowid = 0, cpf = 0, tipo = 0, tpmov = 0, idtitconj = 0, matricula = 0, flag = 0;
};

// A stored number as the engine compares it: nothing for an empty value.
// Only for a value known to be a number or empty.
std::optional<double> numeroGuardado(const QVariant& valor);

}  // namespace kormov
