/*
 * Reads the current sub-group's SBG_BLOQ, keeps it in Subgrupo_Atual and reports the sub-group
 * blocked only for the number 1 or a missing row.
 */
#include "kormov/common/regras/SubgrupoBloqueado.h"

#include "kormov/common/Contexto.h"

namespace kormov {

bool Subgrupo_Bloqueado(Contexto& ctx) {
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT SBG_BLOQ FROM PARAMETRO WHERE SBG_CODSBG = ?"),
        {ctx.Subgrupo_Atual.Codigo});
    if (rs.empty()) {
        return true;
    }
    const QVariant estado = rs.value(QStringLiteral("SBG_BLOQ"));
    ctx.Subgrupo_Atual.SBG_BLOQ = estado.isNull() ? QString() : estado.toString();
    bool numero = false;
    // Null, text that is not a number, or any other number such as 0 means not blocked.
    return !estado.isNull() && estado.toDouble(&numero) == 1 && numero;
}

}  // namespace kormov
