/*
 * Applies the person-type list's rules of movement entry. A list position and the stored type
 * differ by one, and atual and assume convert between them in each direction. permitido defers to
 * restringeTipo only in an inclusion whose plan has a spouse rule loaded. campos, cargo and
 * titularDoTipo derive what the screen shows from the type and the mode.
 */
#include "kormov/movement/EscolhaTipo.h"

#include "kormov/common/Contexto.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/RegrasStatus.h"
#include "kormov/movement/TelaDigitacao.h"
#include "kormov/movement/ValidacaoMovimento.h"

#include <algorithm>

namespace kormov {

int EscolhaTipo::atual() const {
    // A stored type that is not a number reads as 0, so this returns -1, the same as nothing
    // chosen.
    return ctx_.Registro_Movimento.Tipo.toInt() - 1;
}

int EscolhaTipo::permitido(int escolha) const {
    const auto& plano = ctx_.Dados_Plano;
    // Only once a plan's conditions are loaded can they restrict the type.
    if (estado_.Modo_Digitacao != modo::kIncluir || plano.PLA_TPCONJ == 0 || escolha < 0) {
        return escolha;
    }
    return restringeTipo(escolha, plano.PLA_TPCONJ, plano.PLA_TPDEPEND);
}

void EscolhaTipo::assume(int tipo) {
    // A negative position, nothing chosen, is raised to the titular's before the shift, so it is
    // stored as a titular.
    ctx_.Registro_Movimento.Tipo = QString::number(std::max(kTitular, tipo) + 1);
}

CamposDoTipo EscolhaTipo::campos(int tipo) const {
    const QString& modo = estado_.Modo_Digitacao;
    CamposDoTipo c;
    // Nothing chosen counts as a titular here, as it does in assume.
    c.titular = tipo == kTitular || tipo < 0;
    c.bloqueiaCargo = c.titular && modo == modo::kExcluir;
    c.escondeVigencia = !c.titular && modo != modo::kExcluir;
    // A pending inclusion loaded in any mode but exclusion is still a new person.
    const bool novo =
        modo == modo::kIncluir || (modo != modo::kExcluir && estado_.Tipo_Movimento_Lido == 1);
    c.avisoProposta = ctx_.Subgrupo_Atual.SBG_DPS == QLatin1String("S") && novo;
    return c;
}

CampoCargo EscolhaTipo::cargo(int tipo) const {
    if (tipo != kTitular) {
        return CampoCargo::Nenhum;
    }
    // Only a titular has a job title; whether the plan's scale goes by job title decides between
    // the list and free text.
    return escalaPorCargo(ctx_.Dados_Plano.PLA_TIPO_ESCALA) ? CampoCargo::Lista : CampoCargo::Texto;
}

TitularDoTipo titularDoTipo(int tipo) {
    if (tipo == kTitular || tipo < 0) {
        return {};
    }
    return {true, tipo == kConjuge
                      ? QStringLiteral("O beneficiário do cônjuge é o segurado titular.")
                      : QStringLiteral("O beneficiário do dependente é o segurado titular.")};
}

}  // namespace kormov
