/*
 * Loads a stored person into movement entry and spreads his data over the shared context, the
 * entry state and the window's data. The person type is read once from the movement record at
 * construction, so a later change of the record's type does not reach this object. A caller gets
 * the person with pessoa(), then hands that result to the assume methods. These write the
 * vigência, the plan with its origin, and the capitals. tela() and fimDeVigencia() only read what
 * those steps and the mode left.
 */
#include "kormov/movement/CargaPessoa.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/movement/CaixasCapital.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/RegrasStatus.h"

namespace kormov {

CargaPessoa::CargaPessoa(Contexto& ctx, EstadoDigitacao& estado, DadosJanelaDigitacao& janela,
                         double cpf)
    : ctx_(ctx),
      estado_(estado),
      janela_(janela),
      cpf_(cpf),
      tipo_(ctx.Registro_Movimento.Tipo.toInt()) {}

std::optional<PessoaLida> CargaPessoa::pessoa() const {
    return LeituraPessoa(ctx_).pessoa(cpf_, tipo_);
}

void CargaPessoa::assumeVigencia(const PessoaLida& p) {
    janela_.Data_Vigencia = p.dataVigencia;
}

bool CargaPessoa::planoContratado(const PessoaLida& p) const {
    const qint16 unico = ctx_.Subgrupo_Atual.Plano_Unico;
    return unico == 0 || p.plano == unico;
}

void CargaPessoa::assumePlano(const PessoaLida& p) {
    estado_.Plano_Anterior = p.plano;
    janela_.Plano_Origem_Lido = p.planoDe;
}

// Clears the movement slots, fills the coverage list's values from the person's stored capitals,
// then copies branch, coverage and value of entry i into slot i-1. Copying stops at the shorter of
// list and slots, yet the count returned is the list's: a plan of 10 coverages with 8 slots fills
// 8 and returns 10.
int CargaPessoa::assumeCapitais(const PessoaLida& p) {
    Limpa_Coberturas_Movimento(ctx_);
    Monta_Cobert_Segurado(ctx_, cpf_, tipo_);
    const int quantas = ctx_.Coberturas_Plano.count();
    auto& vagas = ctx_.Coberturas_Movimento;
    for (int i = 1; i <= quantas && i <= static_cast<int>(vagas.size()); ++i) {
        const auto& c = ctx_.Coberturas_Plano.item(i);
        auto& slot = vagas[static_cast<size_t>(i - 1)];
        slot.Ramo = c.Ramo;
        slot.Cobertura = c.Cobertura;
        slot.Valor = textoNumeroPrograma(c.Valor);
    }
    ctx_.Beneficiario_Anterior = p.beneficiarioAnterior;
    return quantas;
}

int CargaPessoa::capitaisDoTitular(double cpfTitular) {
    // The slots are cleared first, so any slot the titular's capitals do not rewrite is left
    // cleared.
    Limpa_Coberturas_Movimento(ctx_);
    return Capitais_Do_Titular(ctx_, cpfTitular, ctx_.Dados_Titular.Plano,
                               ctx_.Dados_Plano.PLA_TPDEPEND);
}

TelaCarregada CargaPessoa::tela(bool titular) const {
    const QString& modo = estado_.Modo_Digitacao;
    // Tipo_Movimento_Lido 1 marks a pending inclusion; it decides the free admission, the proposal
    // notice and the locked vigência below.
    const bool pendente = estado_.Tipo_Movimento_Lido == 1;
    TelaCarregada t;
    t.admissaoLivre = pendente;
    if (titular) {
        // avisoProposta stays unset for a spouse or dependant, so the caller leaves that notice as
        // it is.
        t.avisoProposta = ctx_.Subgrupo_Atual.SBG_DPS == QLatin1String("S") && pendente;
    }
    t.vigenciaDaAlteracao = titular && modo == modo::kAlterar && pendente;
    t.soDemissao = titular && modo == modo::kExcluir;
    t.perguntaDesfazer = perguntaDesfazer(modo, estado_.Tipo_Movimento_Lido);
    return t;
}

QString CargaPessoa::fimDeVigencia() const {
    return Formata_Data_DMA(ctx_.Subgrupo_Atual.Vigencia_Menos_Dia);
}

bool pedeCpfNovo(const PessoaLida& p) {
    return p.cpfAceito || p.cpfNovo != 0;
}

QString mensagemPlanoNaoContratado() {
    return QStringLiteral(
               "Segurado com plano diferente do contratado. Alteração/Exclusão não "
               "permitida.\r\n") +
           kAjudaContatoInformar;
}

}  // namespace kormov
