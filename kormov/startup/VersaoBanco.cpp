/*
 * Compares the FLAG row's version with the program's schema version and runs Altera_Tabela_Versao
 * for an older version that can be converted. The checks go in a fixed order: missing row, null
 * version, equal version, empty text, a version that cannot be converted, then the upgrade.
 */
#include "kormov/startup/VersaoBanco.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/database/Esquema64.h"
#include "kormov/startup/AlteraTabelaVersao.h"
#include "platform/ui/MessageBox.h"

namespace kormov {
namespace {

// Every refusal made after the row was found adds the notice that the program will end.
void recusa(const QString& motivo) {
    platform::ui::msgBox(
        motivo + QStringLiteral("\r\n\r\nO KORMOV será encerrado.\r\n\r\n") + kAjudaAnotarTela,
        platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloPrograma);
}

}  // namespace

bool confereVersaoBanco(Contexto& contexto, const EscreveEtapa& etapa) {
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral("SELECT FLAG_RESP, FLAG_VERSAO FROM FLAG WHERE CHAVE = 1"));
    if (rs.empty()) {
        platform::ui::msgBox(
            QStringLiteral("O Banco de Dados não possui o registro de versão!\r\n\r\n") +
                kAjudaAnotarTela,
            platform::ui::Buttons::Ok, platform::ui::Icon::Critical, kTituloPrograma);
        return false;
    }
    // A missing version does not compare as different from the program's.
    const QVariant lida = rs.value(QStringLiteral("FLAG_VERSAO"));
    // Null is tested before the text, so a null version passes while an empty text is refused.
    if (lida.isNull()) {
        return true;
    }
    const QString versao = lida.toString();
    if (versao == kVersaoEsquema) {
        return true;
    }
    if (versao.isEmpty()) {
        recusa(QStringLiteral("O Banco de Dados não informa a sua versão."));
        return false;
    }
    if (!versaoConvertivel(versao)) {
        // A newer program's file: converting it down would lose what it holds.
        recusa(QStringLiteral("O Banco de Dados está na versão \"%1\", mais nova que a desta "
                              "instalação (%2).")
                   .arg(versao, kVersaoEsquema));
        return false;
    }
    // The upgrade's answer becomes this function's answer, and etapa reaches it unchanged.
    return Altera_Tabela_Versao(contexto, versao, etapa);
}

}  // namespace kormov
