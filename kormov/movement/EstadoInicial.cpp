/*
 * Clears the shared entry state between people and works out how the entry window starts in the
 * current mode. The two esquece methods zero the person and coverage parts of the shared context,
 * entry state and window data. tela() reads only the mode and the sub-group's single plan.
 * planos() and cargos() query the database with the current sub-group code to fill the window's
 * lists.
 */
#include "kormov/movement/EstadoInicial.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/movement/EstadoDigitacao.h"

namespace kormov {

void EstadoInicial::esquecePessoa() {
    estado_.Dados_Confirmados = false;
    // Type "1" with CPF "0" is the record's text for a titular with no person loaded.
    ctx_.Registro_Movimento.Tipo = QStringLiteral("1");
    ctx_.Registro_Movimento.CPF = QStringLiteral("0");
}

void EstadoInicial::esqueceCoberturas() {
    for (auto& c : ctx_.Coberturas_Plano.Itens) {
        c.Valor = 0;
        c.Valor_Anterior = 0;
    }
    Limpa_Coberturas_Movimento(ctx_);
    janela_.Plano_Origem_Lido = 0;
    estado_.Plano_Anterior = 0;
}

TelaInicial EstadoInicial::tela() const {
    const QString& modo = estado_.Modo_Digitacao;
    TelaInicial t;
    // Only an exclusion frees the entry and gets the "Excluir" caption; every other mode, an empty
    // one included, saves.
    t.liberaEntrada = modo == modo::kExcluir;
    t.funcao = t.liberaEntrada ? QStringLiteral("Excluir") : QStringLiteral("Salvar");
    t.acompanhamento = modo == modo::kAlterar || modo == modo::kExcluir;
    t.alteracao = modo == modo::kAlterar;
    t.tipoLivre = modo == modo::kAlterar || modo == modo::kIncluir;
    t.planoUnico = ctx_.Subgrupo_Atual.Plano_Unico;
    return t;
}

QStringList EstadoInicial::planos() const {
    QStringList planos;
    auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT PLA_PLANO FROM PLANO WHERE PLA_CODSBG = ? ORDER BY PLA_PLANO"),
        {ctx_.Subgrupo_Atual.Codigo});
    for (; !rs.atEnd(); rs.moveNext()) {
        // Read through toLongLong, so plan numbers appear without padding or decimals, in
        // ascending order.
        planos << QString::number(rs.value(0).toLongLong());
    }
    return planos;
}

QStringList EstadoInicial::cargos() const {
    QStringList cargos;
    auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT DISTINCT TRIM(ESC_CARGO) FROM ESCALA WHERE ESC_CODSBG = ? "
                       "AND TRIM(ESC_CARGO) <> '' ORDER BY 1"),
        {ctx_.Subgrupo_Atual.Codigo});
    for (; !rs.atEnd(); rs.moveNext()) {
        cargos << rs.value(0).toString();
    }
    return cargos;
}

}  // namespace kormov
