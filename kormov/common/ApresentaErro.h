#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace kormov {

// The text of an error as the program shows it: "Erro <number> - <source>"
// and the description on the next line for the program's own errors, the
// plain text of any other.
QString textoErro(const std::exception& erro);

// Shows a raised error in the program's box: `inicio` (the message's own
// first lines, may be empty), the error's text, a blank line and the help
// desk's lines, with the critical icon and the program's title. Routines
// below the windows raise; only a window's handler shows.
void mostraErro(const std::exception& erro, const QString& inicio = QString());

// Runs a window's handler; an error it raises is shown (mostraErro) and goes
// no further. False when it ended in an error.
template <class Handler>
bool trataErros(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& erro) {
        mostraErro(erro);
        return false;
    }
}

}  // namespace kormov
