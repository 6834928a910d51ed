#pragma once

#include <QString>

#include <functional>

namespace kormov::instalar {

enum class Resultado { BancoCriado, BancoMantido };

// Prepares the program folder `pasta`:
// - "KORMOV.ini" is made when missing (written whole under a temporary name)
//   and kept at mode 0600; one that exists but is not a regular file or
//   cannot be read raises: the database key would silently be the default;
// - an existing "KORMOV.mdb" must open with the key and hold its FLAG row;
//   it is never touched, and one that fails the check raises;
// - otherwise a new database at the current schema is made under a
//   temporary name, checked by opening it again with the key, and only
//   then renamed into place: a stop at any moment leaves no database or a
//   complete one.
// `aoPasso` (when set) runs after each step, so a test can stop the
// installation between any two of them. Raises platform::Error with a
// message for the user.
Resultado preparaPasta(const QString& pasta, const std::function<void()>& aoPasso = {});

}  // namespace kormov::instalar
