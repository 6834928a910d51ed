/*
 * Applies a titular's capital rules: a multiple of salary from the scale row, the scale's minimum
 * and maximum, per-coverage limits, and the proposal mark in Valores_Capital.
 */
#include "kormov/transfers/RegrasCapital.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/ValoresCapital.h"

#include <algorithm>

namespace kormov {

void excedeProposta(Contexto& ctx, double capital) {
    if (capital >= kLimiteCapitalProposta) {
        ctx.Valores_Capital.Capital_Excedido = QStringLiteral("S");
    }
}

double capitalDoSalario(const Contexto& ctx, double salario, double capital) {
    // Calcula_Capital writes into capital, which is then rounded to a whole number.
    if (ctx.Limites_Escala.MULTSAL != 0) {
        Calcula_Capital(ctx, salario, capital);
        capital = arredonda(capital, 0);
    }
    return capital;
}

double dentroDaEscala(const LimitesEscala& limites, double capital) {
    // min is applied last, so if CAPMIN exceeded CAPMAX, CAPMAX would win.
    return std::min(std::max(capital, limites.CAPMIN), limites.CAPMAX);
}

double LimiteCobertura::aplica(double capital) const {
    if (capital > maximo) {
        capital = maximo;
    }
    // For example, limits 1000 to 50000 turn 80000 into 50000 and 500 into 1000.
    if (minimo != 0 && capital < minimo) {
        capital = minimo;
    }
    return capital;
}

}  // namespace kormov
