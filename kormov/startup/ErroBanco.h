#pragma once

#include <QString>

#include <exception>

namespace kormov {

// The help-desk lines that close the program's error messages.
extern const QString kLinhasHelpKor;

// The text of an error as the program shows it: number, source and
// description of the program's own errors, the plain text of others.
QString textoErro(const std::exception& erro);

// Shows `inicio` (may be empty), the error's text and the help-desk lines,
// with the critical icon and the program's title.
void mostraErroBanco(const QString& inicio, const std::exception& erro);

}  // namespace kormov
