#pragma once

namespace kormov {

struct Contexto;

// Reads the version record and brings the database to the program's schema.
// False when the program cannot go on with this database (a message was
// shown): no version record, or a version this program cannot convert.
bool confereVersaoBanco(Contexto& contexto);

}  // namespace kormov
