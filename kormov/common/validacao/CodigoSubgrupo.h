#pragma once

#include <QString>

#include <optional>

namespace kormov {

// A sub-group code as it may reach SQL, a file or a file name: exactly 13
// digits (9 of the policy, 4 of the group).
bool codigoSubgrupoValido(const QString& codigo);

// The code a user typed for a new sub-group: nine 9s stand for the test code,
// any other 1 to 13 digits are filled with zeros on the left to 13. Anything
// else (empty, too long, not digits) gives no code.
std::optional<QString> normalizaCodigoSubgrupo(const QString& digitado);

}  // namespace kormov
