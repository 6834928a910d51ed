/*
 * Hands an error to the connection library's error object, and falls back to a message box when
 * there is no object or its Tratar call raises.
 */
#include "kormov/common/RelataErro.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Mensagens.h"
#include "platform/com/CriarObjeto.h"
#include "platform/com/ErrorInfo.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

namespace kormov {

// A failure to create the object is swallowed and returns an empty pointer, which relataErro
// treats as having no object.
platform::com::Ptr<korconn::_Erro> criaObjetoErro() {
    try {
        return platform::com::CriarObjeto<korconn::_Erro>(QString::fromLatin1(korconn::ProgIdErro));
    } catch (const platform::Error&) {
        return {};
    }
}

void relataErro(korconn::_Erro* objeto, const platform::Error& erro, CaixaErro caixa) {
    if (objeto != nullptr) {
        // The object reads the error the program leaves pending for it.
        platform::com::setErrorInfo(erro);
        try {
            objeto->Tratar();
            return;
        } catch (const platform::Error&) {
            // The error left pending for the object is cleared before the fallback box is shown.
            platform::com::clearErrorInfo();
        }
    }
    if (caixa == CaixaErro::Programa) {
        mostraErro(erro);
        return;
    }
    // Detalhes shows the number, the source and the description on three lines under the program
    // title.
    platform::ui::msgBox(QStringLiteral("Número do Erro: %1\r\nLocal do Erro: %2\r\n"
                                        "Descrição do Erro: %3")
                             .arg(erro.number())
                             .arg(erro.source(), erro.description()),
                         platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloPrograma);
}

}  // namespace kormov
