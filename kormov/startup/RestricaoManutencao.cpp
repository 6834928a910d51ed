/*
 * Shows the invoice-wait notice and answers true only when Subgrupo_Bloqueado holds for the
 * context; otherwise it shows nothing and answers false, so callers disable options only after the
 * user has been told.
 */
#include "kormov/startup/RestricaoManutencao.h"

#include "kormov/common/Mensagens.h"
#include "kormov/common/regras/SubgrupoBloqueado.h"
#include "platform/ui/MessageBox.h"

namespace kormov {

bool restringeManutencao(Contexto& contexto) {
    if (!Subgrupo_Bloqueado(contexto)) {
        return false;
    }
    platform::ui::msgBox(
        QStringLiteral("ATENÇÃO!\r\n\r\nApólice/grupo aguardando recepção de fatura.\r\n"
                       "Serão permitidas apenas as opções de consulta,  impressão da movimentação "
                       "e backup do banco de dados.\r\n\r\n") +
            kAjudaDuvidaInformar,
        platform::ui::Buttons::Ok, platform::ui::Icon::Information, kTituloPrograma);
    return true;
}

}  // namespace kormov
