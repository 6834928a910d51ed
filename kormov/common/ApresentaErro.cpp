/*
 * Turns a raised error into the program's text and shows it in a critical box. The program's own
 * errors show number, source and description; others show their what() text, decoded from the
 * local encoding.
 */
#include "kormov/common/ApresentaErro.h"

#include "kormov/common/Mensagens.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

namespace kormov {

QString textoErro(const std::exception& erro) {
    if (const auto* e = dynamic_cast<const platform::Error*>(&erro)) {
        return QStringLiteral("Erro %1 - %2\r\n%3")
            .arg(QString::number(e->number()), e->source(), e->description());
    }
    return QString::fromLocal8Bit(erro.what());
}

void mostraErro(const std::exception& erro, const QString& inicio) {
    platform::ui::msgBox(inicio + textoErro(erro) + QStringLiteral("\r\n\r\n") + kAjudaAnotarTela,
                         platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloPrograma);
}

}  // namespace kormov
