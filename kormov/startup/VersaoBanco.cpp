#include "kormov/startup/VersaoBanco.h"

#include "kormov/common/Contexto.h"
#include "kormov/startup/Textos.h"
#include "kormov/startup/database/Esquema64.h"
#include "platform/ui/MessageBox.h"

namespace kormov {
namespace {

const QString kAjuda = QStringLiteral(
    "Favor anotar todo o conteúdo desta tela e entrar em contato com nosso nosso Departamento "
    "de Informática - HelpKor.\r\nTelefone: 0800-3141500");

}  // namespace

bool confereVersaoBanco(Contexto& contexto) {
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral("SELECT FLAG_RESP, FLAG_VERSAO FROM FLAG WHERE CHAVE = 1"));
    if (rs.empty()) {
        platform::ui::msgBox(
            QStringLiteral("O Banco de Dados não possui o registro de versão!\r\n\r\n") + kAjuda,
            platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloMensagem);
        return false;
    }
    // A missing version is not taken as an old one.
    const QVariant versao = rs.value(QStringLiteral("FLAG_VERSAO"));
    if (versao.isNull() || versao.toString() == kVersaoEsquema) {
        return true;
    }
    platform::ui::msgBox(
        QStringLiteral("O Banco de Dados está na versão \"%1\" e esta instalação trabalha "
                       "apenas com a versão %2.\r\n\r\nO KORMOV será encerrado.\r\n\r\n")
                .arg(versao.toString(), kVersaoEsquema) +
            kAjuda,
        platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloMensagem);
    return false;
}

}  // namespace kormov
