/*
 * Connects movement entry to the main window. escolhePlanoNoMestre loads a plan's coverages and
 * data into the shared context and shows them when a main window is set; escondeFramesPlano
 * restores its plan panel when no single plan is fixed.
 */
#include "kormov/movement/JanelasDigitacao.h"

#include "kormov/common/CarregaPlano.h"
#include "kormov/common/Contexto.h"

namespace kormov {

QWidget* abreJanelaDigitacao(Contexto&, const QString&) {
    return nullptr;
}

void escolhePlanoNoMestre(Contexto& ctx, const QString& plano) {
    // Set before the empty check, so even an empty plan resets the type to titular.
    ctx.Registro_Movimento.Tipo = QStringLiteral("1");
    if (plano.isEmpty()) {
        return;
    }
    Carrega_Coberturas_Plano(ctx, plano);
    const auto numero = static_cast<qint16>(plano.toInt());
    if (Carrega_Dados_Plano(ctx, ctx.Subgrupo_Atual.Codigo, numero) && ctx.frmMestre) {
        ctx.frmMestre->Exibe_Dados_Plano(numero);
    }
}

void escondeFramesPlano(Contexto& ctx) {
    if (ctx.frmMestre && ctx.Subgrupo_Atual.Plano_Unico == 0) {
        ctx.frmMestre->restauraPainelPlanos();
    }
}

}  // namespace kormov
