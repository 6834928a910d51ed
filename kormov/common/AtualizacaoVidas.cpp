#include "kormov/common/Atualizacao.h"

#include "kormov/common/ComandoSQL.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/FormataCampoSQL.h"
#include "kormov/common/ValoresRecebidos.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");
const QString kCentesimos = QStringLiteral("V");

}  // namespace

void Atualizacao::ATUALIZA_VIDAS() {
    const auto v = ctx_.Registros_Recepcao.colVida().Item(ctx_.Chave_Registro);
    if (!v) {
        throw platform::Error(
            platform::erroPrograma, QString(),
            QStringLiteral("Registro recebido não encontrado: %1").arg(ctx_.Chave_Registro));
    }
    ctx_.Fatura_Atual.Numero_Fatura = inteiroRecebido(v->NUMFAT());
    ctx_.Fatura_Atual.Numero_Refatura = static_cast<qint16>(inteiroRecebido(v->NUMREFAT(), 16));

    CamposSQL c;
    c.valor(QStringLiteral("VIDA_CODSBG"), v->CODSBG())
        .valor(QStringLiteral("VIDA_FATURA"), v->NUMFAT())
        .valor(QStringLiteral("VIDA_REFAT"), v->NUMREFAT())
        .campo(QStringLiteral("VIDA_CERTIFIC"), v->CODSEG, kNumero)
        .campo(QStringLiteral("VIDA_TPMOV"), v->TPMOV, kNumero)
        .campo(QStringLiteral("VIDA_TIPO"), v->TPCONJ, kNumero)
        .campo(QStringLiteral("VIDA_IDTITCONJ"), v->IDTITCONJ, kNumero)
        .campo(QStringLiteral("VIDA_NOME"), v->NOMESEG, kTexto)
        .valor(QStringLiteral("VIDA_DTNASC"), v->DTNAS)
        .campo(QStringLiteral("VIDA_SEXO"), v->SEXO, kNumero)
        .campo(QStringLiteral("VIDA_ESTCIVIL"), v->ESTCIVIL, kNumero)
        .campo(QStringLiteral("VIDA_CPF"), v->CPF, kNumero)
        .valor(QStringLiteral("VIDA_CARGO"), v->CARGO)
        .valor(QStringLiteral("VIDA_ADMISSAO"), v->ADMISSAO)
        .valor(QStringLiteral("VIDA_MATRICULA"), v->MATRICULA)
        .valor(QStringLiteral("VIDA_DOCTO_NUM"), v->NUM_DOC)
        .valor(QStringLiteral("VIDA_DOCTO_DIG"), v->DIG_DOC)
        .valor(QStringLiteral("VIDA_DOCTO_ORGAO"), v->ORGAO_DOC)
        .valor(QStringLiteral("VIDA_DOCTO_EMISS"), v->EMISS_DOC)
        .valor(QStringLiteral("VIDA_DTINICVIG"), dataRecebida(v->DTINICVIG))
        .campo(QStringLiteral("VIDA_BENEF"), v->BENEF, kNumero)
        .valor(QStringLiteral("VIDA_PLANO"), v->codPlano)
        .campo(QStringLiteral("VIDA_SALARIO"), v->SALARIO, kCentesimos)
        .campo(QStringLiteral("VIDA_PREMIO_AP"), v->PR_AP, kCentesimos)
        .campo(QStringLiteral("VIDA_PREMIO_VG"), v->PR_VGA, kCentesimos)
        .campo(QStringLiteral("VIDA_PREMIO_TOTAL"), v->PR_TOTAL, kCentesimos)
        .campo(QStringLiteral("VIDA_QM"), v->QM, kNumero)
        .campo(QStringLiteral("VIDA_VAL_ASSIST1"), v->VAL_ASSIST1, kCentesimos)
        .campo(QStringLiteral("VIDA_VAL_ASSIST2"), v->VAL_ASSIST2, kCentesimos)
        .campo(QStringLiteral("VIDA_COD_SERV1"), v->COD_SERV1, kNumero)
        .campo(QStringLiteral("VIDA_COD_SERV2"), v->COD_SERV2, kNumero)
        .valor(QStringLiteral("VIDA_ULT_POS"), v->ULT_POS)
        .valor(QStringLiteral("VIDA_SINAL_VG"), v->SINAL_VG)
        .valor(QStringLiteral("VIDA_SINAL_AP"), v->SINAL_AP)
        .valor(QStringLiteral("VIDA_SINAL_TOT"), v->SINAL_TOT)
        .valor(QStringLiteral("VIDA_SEQ_MOV"), v->SEQ_MOV)
        .valor(QStringLiteral("VIDA_TP_MOV_MULT"), v->TP_MOV_MULT);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("VIDAS"));

    const QVariant certificado = Formata_Campo_SQL(v->CODSEG, kNumero);
    const QVariant movimento = Formata_Campo_SQL(v->TPMOV, kNumero);
    const QVariant sequencia = Formata_Campo_SQL(v->SEQ_MOV, kNumero);
    for (const auto& cobertura : ctx_.Coberturas_Plano.Itens) {
        if (cobertura.Valor <= 0) {
            continue;
        }
        CamposSQL cob;
        cob.valor(QStringLiteral("VIDA_COB_CODSBG"), v->CODSBG())
            .valor(QStringLiteral("VIDA_COB_FATURA"), v->NUMFAT())
            .valor(QStringLiteral("VIDA_COB_REFAT"), v->NUMREFAT())
            .valor(QStringLiteral("VIDA_COB_CERTIFIC"), certificado)
            .valor(QStringLiteral("VIDA_COB_TPMOV"), movimento)
            .valor(QStringLiteral("VIDA_COB_SEQ_MOV"), sequencia)
            .valor(QStringLiteral("VIDA_COB_RAMO"), cobertura.Ramo)
            .valor(QStringLiteral("VIDA_COB_COD"), cobertura.Cobertura)
            .valor(QStringLiteral("VIDA_COB_CAP_COBERT"), static_cast<qlonglong>(cobertura.Valor))
            .valor(QStringLiteral("VIDA_COB_SINAL_CAP"), cobertura.Sinal_Capital);
        cob.insere(ctx_.Conexao_Banco, QStringLiteral("VIDAS_COB"));
    }
}

}  // namespace kormov
