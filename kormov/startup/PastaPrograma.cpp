/*
 * Decides whether the program runs from the folder in force and builds the message that names that
 * folder; both paths are upper-cased before comparing, so letter case alone never fails the check.
 */
#include "kormov/startup/PastaPrograma.h"

#include "kormov/common/Mensagens.h"

namespace kormov {

bool pastaProgramaCorreta(const QString& pastaExecutavel, const QString& pastaEmVigor) {
    return pastaExecutavel.toUpper() == pastaEmVigor.toUpper();
}

QString mensagemPastaIncorreta(const QString& pastaEmVigor) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("ATENÇÃO!") + crlf + crlf +
           QStringLiteral(
               "Para que o KORMOV funcione, o mesmo deverá ser instalado no diretório ") +
           pastaEmVigor + QStringLiteral(", que é o seu diretório padrão.") + crlf + crlf +
           kAjudaDuvida;
}

}  // namespace kormov
