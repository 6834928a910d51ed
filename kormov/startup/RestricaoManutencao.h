#pragma once

namespace kormov {

struct Contexto;

// While the sub-group awaits its invoice (or has no parameters), the menu
// keeps only the options that create no movement in bulk. True in that case,
// after the notice was shown.
bool restringeManutencao(Contexto& contexto);

}  // namespace kormov
