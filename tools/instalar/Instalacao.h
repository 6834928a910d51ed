#pragma once

#include <QString>

namespace kormov::instalar {

enum class Resultado { BancoCriado, BancoMantido };

// Makes "KORMOV.ini" in `pasta` when missing (mode 0600 in every case) and a
// new "KORMOV.mdb" at the current schema, encrypted with the password
// setting, only when the folder has none: an existing database is never
// touched. Raises platform::Error when the database cannot be made.
Resultado preparaPasta(const QString& pasta);

}  // namespace kormov::instalar
