/*
 * Computes capitals from the scale and coverage tables. Obtem_Limites_Escala loads the scale
 * limits into the context, Calcula_Capital applies them to a salary, and Calcula_Capital_Cobertura
 * derives each coverage's capital from Valores_Capital.Capital_Principal. Calcula_Capital reads
 * only Limites_Escala, so Obtem_Limites_Escala must have run for the same movement first.
 */
#include "kormov/common/regras/Capital.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

namespace kormov {

bool Obtem_Limites_Escala(Contexto& ctx, const QString& codsbg, qint16 plano, qint16 idade,
                          const QString& cargo, double salario) {
    // Reset first, so a lookup that finds no row leaves zero limits instead of the previous
    // movement's.
    ctx.Limites_Escala = LimitesEscala{};
    const QString& tipo = ctx.Dados_Plano.PLA_TIPO_ESCALA;

    QString sql = QStringLiteral(
        "SELECT ESC_CAPMIN, ESC_CAPMAX, ESC_MULTSAL FROM ESCALA "
        "WHERE ESC_PLANO = ? AND ESC_CODSBG = ?");
    // Placeholders are positional: each block below must append its values in the order it appends
    // its conditions, with plano before codsbg as in the base query.
    QVariantList parametros{plano, codsbg};
    if (tipo == QLatin1String("CGMS") || tipo == QLatin1String("CG") ||
        tipo == QLatin1String("CGFE")) {
        // Job titles are compared as the user sees them: without the blanks
        // that pad them to their field, whatever their case.
        sql += QStringLiteral(" AND TRIM(ESC_CARGO) = TRIM(?) COLLATE NOCASE");
        parametros << cargo;
    }
    if (tipo == QLatin1String("FEMS") || tipo == QLatin1String("FE") ||
        tipo == QLatin1String("CGFE")) {
        // CGFE matches both blocks, so its query filters by job title and then by age.
        sql += QStringLiteral(" AND ESC_IDADE_MIN <= ? AND ESC_IDADE_MAX >= ?");
        parametros << idade << idade;
    }
    if (tipo == QLatin1String("FS")) {
        // Only scale type FS records the salary it used.
        ctx.Valores_Capital.Salario_Calculo = salario;
        sql += QStringLiteral(" AND ESC_SALARIO_MIN <= ? AND ESC_SALARIO_MAX >= ?");
        parametros << salario << salario;
    }
    const auto rs = ctx.Conexao_Banco.query(sql, parametros);
    if (!rs.empty()) {
        LimitesEscala limites;
        limites.CAPMIN = numeroCampo(rs, QStringLiteral("ESC_CAPMIN"));
        limites.CAPMAX = numeroCampo(rs, QStringLiteral("ESC_CAPMAX"));
        limites.MULTSAL = numeroCampo(rs, QStringLiteral("ESC_MULTSAL"));
        ctx.Limites_Escala = limites;
    }
    return !rs.empty();
}

void Calcula_Capital(const Contexto& ctx, double salario, double& capital) {
    const auto& limites = ctx.Limites_Escala;
    if (limites.MULTSAL != 0) {
        // E.g. a multiple of 10 and a salary of 3500.40 give 35004, which a CAPMIN of 40000 raises
        // to 40000 or a CAPMAX of 30000 cuts to 30000.
        capital = arredonda(limites.MULTSAL * salario, 0);
        if (capital < limites.CAPMIN) {
            capital = limites.CAPMIN;
        }
        // A maximum of 0 caps too: a scale without a maximum gives no capital.
        if (capital > limites.CAPMAX) {
            capital = limites.CAPMAX;
        }
    }
    // This also gives 0 when no scale row was found, since all three limits are then 0.
    if (limites.CAPMIN == limites.CAPMAX) {
        capital = limites.CAPMIN;
    }
}

void Calcula_Capital_Cobertura(Contexto& ctx, const QString& codsbg, qint16 plano, int tipo,
                               int ramo, int cobertura) {
    auto& valores = ctx.Valores_Capital;
    // Set before the lookups, so either early return leaves "0".
    valores.Capital_Cobertura = QStringLiteral("0");

    const auto percentual = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT COB_PERCCOB FROM PLANO_COBERTURA "
                       "WHERE COB_FATURA = 0 AND COB_REFATURA = 0 AND COB_CODSBG = ? "
                       "AND COB_TIPO = ? AND COB_PLANO = ? AND COB_COD_RAMO = ? "
                       "AND COB_COD_COB = ?"),
        {codsbg, tipo, plano, ramo, cobertura});
    if (percentual.empty()) {
        return;
    }
    const auto limite = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB "
                       "WHERE PLL_CODSBG = ? AND PLL_TIPO_DEP = ? AND PLL_PLANO = ? "
                       "AND PLL_COD_RAMO = ? AND PLL_COD_COB = ?"),
        {codsbg, tipo, plano, ramo, cobertura});
    if (limite.empty()) {
        return;
    }

    // E.g. a percentage of 50 and a principal of 100000 give 50000, and a maximum of 40000 cuts
    // that to 40000.
    const double base = lerNumeroPrograma(valores.Capital_Principal);
    double capital =
        arredonda(numeroCampo(percentual, QStringLiteral("COB_PERCCOB")) / 100 * base, 0);
    valores.Capital_Calculo = capital;
    const double maximo = numeroCampo(limite, QStringLiteral("PLL_LIMITE_CAP_MAX"));
    // The maximum is applied first, so a minimum above the maximum wins; unlike the minimum, a
    // maximum of 0 holds the capital at 0.
    if (capital > maximo) {
        capital = maximo;
    }
    // A missing minimum, like 0, sets no floor.
    const double minimo = limite.value(QStringLiteral("PLL_LIMITE_CAP_MIN")).toDouble();
    if (minimo != 0 && capital < minimo) {
        capital = minimo;
    }
    valores.Capital_Calculo = capital;
    valores.Capital_Cobertura = Format(capital, QStringLiteral("#,##0"));
}

}  // namespace kormov
