/*
 * Rewrites the main and mandatory flags of the plan coverages with five UPDATE statements run in
 * order. Each flag is first cleared across the scope and then set where the plan's coverage type
 * and branch call for it.
 */
#include "kormov/common/regras/AjustaFlagsCoberturas.h"

#include "kormov/common/Contexto.h"

namespace kormov {
namespace {

// The plan a coverage row belongs to, with a condition on its coverage type.
QString doPlano(const QString& condicao) {
    // A correlated subquery that is true when the coverage row's own plan row meets the condition.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM PLANO WHERE PLA_CODSBG = COB_CODSBG "
               "AND PLA_PLANO = COB_PLANO AND ") +
           condicao + QStringLiteral(")");
}

}  // namespace

void Ajusta_Flags_Coberturas(Contexto& ctx, const QString& codsbg) {
    struct Passo {
        QString set;
        QString condicao;  // empty: every row
    };
    // Order matters: each flag is set to 'N' over the whole scope before its 'S' steps, so
    // reversing them would wipe the marks just set.
    const Passo passos[] = {
        {QStringLiteral("COB_FLG_PRINC = 'N'"), QString()},
        {QStringLiteral("COB_FLG_PRINC = 'S'"),
         QStringLiteral("COB_COD_RAMO = 930 AND COB_COD_COB = 19 AND ") +
             doPlano(QStringLiteral("TRIM(PLA_TIPO_COBERT) <> 'AP'"))},
        {QStringLiteral("COB_FLG_OBRIG = 'N'"), QString()},
        {QStringLiteral("COB_FLG_OBRIG = 'S'"),
         doPlano(QStringLiteral("TRIM(PLA_TIPO_COBERT) IN ('VG', 'CN')"))},
        {QStringLiteral("COB_FLG_OBRIG = 'S'"),
         QStringLiteral("COB_COD_RAMO = 930 AND ") +
             doPlano(QStringLiteral("TRIM(PLA_TIPO_COBERT) = 'LE'"))},
    };
    const bool todos = codsbg == QLatin1String("0");
    for (const auto& passo : passos) {
        QStringList condicoes;
        QVariantList parametros;
        if (!passo.condicao.isEmpty()) {
            // Bracketed so its own AND terms stay one term next to the sub-group filter.
            condicoes << QStringLiteral("(") + passo.condicao + QStringLiteral(")");
        }
        if (!todos) {
            condicoes << QStringLiteral("COB_CODSBG = ?");
            parametros << codsbg;
        }
        QString sql = QStringLiteral("UPDATE PLANO_COBERTURA SET ") + passo.set;
        // With codsbg "0" the first step gets no WHERE and becomes UPDATE PLANO_COBERTURA SET
        // COB_FLG_PRINC = 'N' over every row; with any other code every step gains COB_CODSBG = ?
        // bound to it.
        if (!condicoes.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
        }
        ctx.Conexao_Banco.execute(sql, parametros);
    }
}

}  // namespace kormov
