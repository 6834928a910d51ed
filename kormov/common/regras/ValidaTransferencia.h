#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// Whether the insured of a plan of the current sub-group may move to a plan
// of another (or the same) group of the same policy: both plans must exist
// with a known scale, the coverage types must be compatible, an optional
// spouse coverage with spouses or dependants must not be lost and the
// people's job titles, ages and salaries must fit the destination scale. The
// first reason for a refusal is shown to the user and the answer is false.
// An empty CPF checks every person of the origin plan; otherwise only that titular.
bool Valida_Transferencia(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem,
                          qint16 grupoDestino, qint16 planoDestino, const QString& cpf);

// True when the plan of the current sub-group has a spouse or dependant row.
bool Plano_Possui_Dependentes(Contexto& ctx, qint16 plano);

// Whether the people of the origin plan (or the one titular of a non-zero
// CPF) fit the destination scale by job title (modo 1), by age (2) or both (3).
bool Valida_Escala_Cargo_Idade(Contexto& ctx, qint16 grupoDestino, qint16 planoDestino,
                               qint16 planoOrigem, quint8 modo, double cpf);

// Whether the same people have salaries, and for a salary-band scale ("FS")
// salaries within the destination's bands.
bool Valida_Escala_Salario(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem,
                           const QString& tipoEscalaDestino, qint16 planoDestino,
                           qint16 grupoDestino, double cpf);

}  // namespace kormov
