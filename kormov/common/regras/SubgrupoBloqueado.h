#pragma once

namespace kormov {

struct Contexto;

// True while the current sub-group's movements are sent and its invoice not
// yet received (or when it has no parameters at all). Keeps the state read in
// Subgrupo_Atual.SBG_BLOQ.
bool Subgrupo_Bloqueado(Contexto& ctx);

}  // namespace kormov
