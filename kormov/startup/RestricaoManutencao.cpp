#include "kormov/startup/RestricaoManutencao.h"

#include "kormov/common/SubgrupoBloqueado.h"
#include "kormov/startup/Textos.h"
#include "platform/ui/MessageBox.h"

namespace kormov {

bool restringeManutencao(Contexto& contexto) {
    if (!Subgrupo_Bloqueado(contexto)) {
        return false;
    }
    platform::ui::msgBox(
        QStringLiteral("ATENÇÃO!\r\n\r\nApólice/grupo aguardando recepção de fatura.\r\n"
                       "Serão permitidas apenas as opções de consulta,  impressão da movimentação "
                       "e backup do banco de dados.\r\n\r\n"
                       "Qualquer dúvida, favor entrar em contato com o nosso Departamento de "
                       "Informática - HelpKor e informar esta mensagem.\r\nTelefone: 0800-3141500"),
        platform::ui::Buttons::Ok, platform::ui::Icon::Information, kTituloMensagem);
    return true;
}

}  // namespace kormov
