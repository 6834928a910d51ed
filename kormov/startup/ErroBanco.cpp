/*
 * Formats exceptions as the program's error text and shows them in a critical box closed by the
 * help-desk lines. `platform::Error` gets its number, source and description; other exceptions
 * show only their own text.
 */
#include "kormov/startup/ErroBanco.h"

#include "kormov/startup/Textos.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

namespace kormov {

const QString kLinhasHelpKor = QStringLiteral(
    "Favor anotar todo o conteúdo desta tela e entrar em contato com nosso nosso Departamento "
    "de Informática - HelpKor.\r\nTelefone: 0800-3141500");

// Example: an error numbered 5 with source "S" and description "D" gives "Erro 5 - S", a line
// break, then "D".
QString textoErro(const std::exception& erro) {
    if (const auto* e = dynamic_cast<const platform::Error*>(&erro)) {
        return QStringLiteral("Erro %1 - %2\r\n%3")
            .arg(QString::number(e->number()), e->source(), e->description());
    }
    return QString::fromLocal8Bit(erro.what());
}

void mostraErroBanco(const QString& inicio, const std::exception& erro) {
    platform::ui::msgBox(inicio + textoErro(erro) + QStringLiteral("\r\n\r\n") + kLinhasHelpKor,
                         platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloMensagem);
}

}  // namespace kormov
