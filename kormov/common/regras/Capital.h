#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// Sets Limites_Escala from the scale row of the movement, found by the
// current plan's scale type (Dados_Plano): by job title, age band or salary
// band, or the plan's first row. All three limits are 0 when no row fits,
// and the answer is false. Callers cap the age at Dados_Plano.Idade_Limite first.
bool Obtem_Limites_Escala(Contexto& ctx, const QString& codsbg, qint16 plano, qint16 idade,
                          const QString& cargo, double salario);

// The main capital: the salary times the scale's multiple, in whole units,
// held within the scale's limits; a scale whose limits are equal fixes it.
// With no multiple and different limits the capital passed in stays.
void Calcula_Capital(const Contexto& ctx, double salario, double& capital);

// The capital of one coverage for one person type: the coverage's percentage
// of Valores_Capital.Capital_Principal in whole units, held within its limit
// row. Leaves it in Valores_Capital.Capital_Calculo and, formatted "#,##0",
// in Capital_Cobertura; without a percentage or limit row Capital_Cobertura
// is "0" and Capital_Calculo is left alone.
void Calcula_Capital_Cobertura(Contexto& ctx, const QString& codsbg, qint16 plano, int tipo,
                               int ramo, int cobertura);

}  // namespace kormov
