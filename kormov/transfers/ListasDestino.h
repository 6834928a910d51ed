#pragma once

#include <QString>

class QComboBox;

namespace kormov {

struct Contexto;

// The group and plan lists of the transfer windows, refilled from the
// database with nothing chosen, as the user picks his way to a destination.

// Every group of the current policy.
void mostraGrupos(Contexto& ctx, QComboBox* grupos);

// The plans of the group whose text is `grupo` (a group of the current policy).
void mostraPlanosDoGrupo(Contexto& ctx, const QString& grupo, QComboBox* planos);

}  // namespace kormov
