#pragma once

#include "kormov/startup/AtualizaTabelaV60.h"

namespace kormov {

struct Contexto;

// Reads the version record and brings an older database to the program's
// schema (the upgrade writes its stages through `etapa`). False when the
// program cannot go on with this database (a message was shown): no version
// record, an empty version or one newer than the program's (the file is left
// as it is), or an upgrade declined or failed (which end the program
// themselves).
bool confereVersaoBanco(Contexto& contexto, const EscreveEtapa& etapa = {});

}  // namespace kormov
