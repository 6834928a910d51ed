#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// Recomputes the main and mandatory flags of the plan coverages of one
// sub-group, or of every sub-group when the code is "0". Runs inside the
// caller's transaction.
void Ajusta_Flags_Coberturas(Contexto& ctx, const QString& codsbg);

}  // namespace kormov
