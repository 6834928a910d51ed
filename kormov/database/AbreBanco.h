#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace kormov {

// The database file of the program folder in force.
QString caminhoBanco();

// Opens "KORMOV.mdb" of the program folder on `Conexao_Banco` (closing what it
// held) with the database password of the settings. True on success; a
// missing file, a wrong password, a file that is not the program's database
// (an empty one among them) or a settings file that is not a readable
// regular file gives False, silently: the callers show their own message.
bool Abre_Banco_JET(platform::db::Connection& Conexao_Banco);

// The second way in. There is a single database engine here, so this tries
// the same file with the same password once more (useful after a passing
// failure such as a file briefly locked by a copy); same result rules.
bool Abre_Banco_Access(platform::db::Connection& Conexao_Banco);

}  // namespace kormov
