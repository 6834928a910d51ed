/*
 * Applies the plan list's rules for the person on screen and offers a scope guard for choosing his
 * own plan again. EscolhaPlano only reads the origin plan and loaded movement type that the load
 * wrote. RetornoAoPlano sets both to 0 while it lives, so during that time aceita lets any plan
 * through and zeraCapitais is false; its destructor restores them.
 */
#include "kormov/movement/EscolhaPlano.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/regras/ValidaTransferencia.h"
#include "kormov/movement/EstadoDigitacao.h"

namespace kormov {

bool EscolhaPlano::fixo() const {
    return ctx_.Subgrupo_Atual.Plano_Unico != 0;
}

bool EscolhaPlano::aceita(qint16 plano, const QString& cpf) const {
    if (janela_.Plano_Origem_Lido == 0) {
        return true;
    }
    // A change of plan within the sub-group: its group is both ends.
    const auto grupo = static_cast<qint16>(ctx_.Subgrupo_Atual.Codigo.right(4).toInt());
    return Valida_Transferencia(ctx_, grupo, janela_.Plano_Origem_Lido, grupo, plano, cpf);
}

bool EscolhaPlano::zeraCapitais() const {
    return janela_.Plano_Origem_Lido == 0 && estado_.Tipo_Movimento_Lido == 1;
}

RetornoAoPlano::RetornoAoPlano(EstadoDigitacao& estado, DadosJanelaDigitacao& janela)
    : estado_(estado),
      janela_(janela),
      origem_(janela.Plano_Origem_Lido),
      lido_(estado.Tipo_Movimento_Lido) {
    janela_.Plano_Origem_Lido = 0;
    estado_.Tipo_Movimento_Lido = 0;
}

RetornoAoPlano::~RetornoAoPlano() {
    janela_.Plano_Origem_Lido = origem_;
    estado_.Tipo_Movimento_Lido = lido_;
}

}  // namespace kormov
