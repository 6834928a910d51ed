#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// Loads Dados_Plano for a plan of a sub-group (with its main coverage) and
// sets Subgrupo_Atual.Ramo_AP. A plan that does not exist is reported to the
// user ("Plano Inválido!") and nothing changes: the answer is false and the
// caller must stop rather than go on with the previous plan's conditions.
bool Carrega_Dados_Plano(Contexto& ctx, const QString& codsbg, qint16 plano);

// Rebuilds Coberturas_Plano with the listed coverages (main, or optional) of a
// plan of the current sub-group; an empty text lists those of every plan. The
// list is emptied first, so a plan without listed coverages leaves it empty.
void Carrega_Coberturas_Plano(Contexto& ctx, const QString& plano);
void Carrega_Coberturas_Plano(Contexto& ctx, qint16 plano);
// The same list for a plan of another sub-group (a transfer's destination).
void Carrega_Coberturas_Plano(Contexto& ctx, const QString& codsbg, qint16 plano);

// Number of the first entry of Coberturas_Plano with that branch and coverage, 0 when none.
qint16 Indice_Cobertura(const Contexto& ctx, qint16 ramo, qint16 cobertura);
// Number of the first main entry of Coberturas_Plano, 0 when none.
qint16 Indice_Cobertura_Principal(const Contexto& ctx);

// Empties the twelve coverage slots of the movement.
void Limpa_Coberturas_Movimento(Contexto& ctx);

}  // namespace kormov
