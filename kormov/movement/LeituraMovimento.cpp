/*
 * Classifies a typed CPF and, for a CPF being loaded, reads the person's stored row once. The
 * constructor fetches that row with the record's current type; pergunta and decide both judge it
 * in the current mode, and decide copies its certificate and movement type into the shared entry
 * state.
 */
#include "kormov/movement/LeituraMovimento.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/LeituraPessoa.h"

namespace kormov {

CpfDigitado avaliaCpf(const QString& texto, const QString& cpfNaTela, bool nomeNaTela) {
    if (texto.isEmpty()) {
        return CpfDigitado::Vazio;
    }
    QString copia = texto;
    if (!Valida_CPF(copia)) {
        return CpfDigitado::Invalido;
    }
    // With no CPF or no name on the screen, any valid CPF starts a new reading.
    if (cpfNaTela.isEmpty() || !nomeNaTela) {
        return CpfDigitado::Novo;
    }
    // Compared as numbers, so leading zeros do not matter.
    return texto.trimmed().toDouble() == cpfNaTela.toDouble() ? CpfDigitado::DaPessoaNaTela
                                                              : CpfDigitado::OutroSobrePessoa;
}

LeituraMovimento::LeituraMovimento(Contexto& ctx, EstadoDigitacao& estado, double cpf)
    : ctx_(ctx), estado_(estado) {
    linha_ = LeituraPessoa(ctx_).linha(cpf, ctx_.Registro_Movimento.Tipo.toInt(), nome_);
}

bool LeituraMovimento::pergunta() const {
    return perguntaSemCertificado(estado_.Modo_Digitacao, linha_);
}

AcaoStatus LeituraMovimento::decide(bool nomeNaTela) {
    const AcaoStatus acao = decideStatus(estado_.Modo_Digitacao, linha_, nomeNaTela);
    const bool segue = acao == AcaoStatus::ExclusaoSolicitada || acao == AcaoStatus::Carrega;
    // Inclusion, exclusion and loading each reset the remembered beneficiary; only exclusion and
    // loading take the row's certificate, and only loading takes its movement type.
    if (segue || acao == AcaoStatus::NovaInclusao) {
        ctx_.Beneficiario_Anterior = 0;
    }
    if (segue) {
        estado_.Certificado_Lido = static_cast<qint32>(linha_.certificado);
    }
    if (acao == AcaoStatus::Carrega) {
        estado_.Tipo_Movimento_Lido = linha_.tpmov;
    }
    return acao;
}

}  // namespace kormov
