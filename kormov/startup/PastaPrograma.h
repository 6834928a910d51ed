#pragma once

#include <QString>

namespace kormov {

// The start-up's folder check: the folder the executable was started from,
// turned to upper case, must equal the program folder in force, turned to
// upper case, exactly: no trailing separator, no other path to the same place.
bool pastaProgramaCorreta(const QString& pastaExecutavel, const QString& pastaEmVigor);

// The installation message shown when the check fails; it names the folder in force.
QString mensagemPastaIncorreta(const QString& pastaEmVigor);

}  // namespace kormov
