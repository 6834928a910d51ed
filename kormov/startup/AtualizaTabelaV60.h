#pragma once

#include <QString>

#include <functional>

namespace kormov {

struct Contexto;

// Writes the stage the upgrade is in on the main window's stage label; an
// empty text hides the label. The window paints it before the work goes on.
using EscreveEtapa = std::function<void(const QString& texto)>;

// The conversion of a database that keeps one column per coverage into one
// row per coverage (branch and coverage code), in eleven stages shown on the
// stage label. Runs inside the caller's transaction and commits nothing; the
// first failing statement raises and the caller rolls back.
void Atualiza_Tabela_v60(Contexto& contexto, const EscreveEtapa& etapa);

}  // namespace kormov
