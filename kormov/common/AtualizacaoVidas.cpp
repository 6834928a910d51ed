/*
 * Copies one received life record into the VIDAS table and its coverages with a positive value
 * into VIDAS_COB. ATUALIZA_VIDAS finds the record in Registros_Recepcao by Chave_Registro and
 * stores its invoice and re-invoice numbers in Fatura_Atual. It then inserts one 37-column row
 * through a FormaComando made once and reused, followed by one CamposSQL row per qualifying
 * coverage of Coberturas_Plano. The column list and the value array must stay in the same order,
 * since each value is bound by position.
 */
#include "kormov/common/Atualizacao.h"

#include "kormov/common/ComandoSQL.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/FormataCampoSQL.h"
#include "kormov/common/ValoresRecebidos.h"
#include "platform/errors/Error.h"

#include <span>

namespace kormov {

namespace {

const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");
const QString kCentesimos = QStringLiteral("V");

// The columns of a VIDAS row, in the order ATUALIZA_VIDAS gives its values.
QStringList colunasVidas() {
    return {QStringLiteral("VIDA_CODSBG"),      QStringLiteral("VIDA_FATURA"),
            QStringLiteral("VIDA_REFAT"),       QStringLiteral("VIDA_CERTIFIC"),
            QStringLiteral("VIDA_TPMOV"),       QStringLiteral("VIDA_TIPO"),
            QStringLiteral("VIDA_IDTITCONJ"),   QStringLiteral("VIDA_NOME"),
            QStringLiteral("VIDA_DTNASC"),      QStringLiteral("VIDA_SEXO"),
            QStringLiteral("VIDA_ESTCIVIL"),    QStringLiteral("VIDA_CPF"),
            QStringLiteral("VIDA_CARGO"),       QStringLiteral("VIDA_ADMISSAO"),
            QStringLiteral("VIDA_MATRICULA"),   QStringLiteral("VIDA_DOCTO_NUM"),
            QStringLiteral("VIDA_DOCTO_DIG"),   QStringLiteral("VIDA_DOCTO_ORGAO"),
            QStringLiteral("VIDA_DOCTO_EMISS"), QStringLiteral("VIDA_DTINICVIG"),
            QStringLiteral("VIDA_BENEF"),       QStringLiteral("VIDA_PLANO"),
            QStringLiteral("VIDA_SALARIO"),     QStringLiteral("VIDA_PREMIO_AP"),
            QStringLiteral("VIDA_PREMIO_VG"),   QStringLiteral("VIDA_PREMIO_TOTAL"),
            QStringLiteral("VIDA_QM"),          QStringLiteral("VIDA_VAL_ASSIST1"),
            QStringLiteral("VIDA_VAL_ASSIST2"), QStringLiteral("VIDA_COD_SERV1"),
            QStringLiteral("VIDA_COD_SERV2"),   QStringLiteral("VIDA_ULT_POS"),
            QStringLiteral("VIDA_SINAL_VG"),    QStringLiteral("VIDA_SINAL_AP"),
            QStringLiteral("VIDA_SINAL_TOT"),   QStringLiteral("VIDA_SEQ_MOV"),
            QStringLiteral("VIDA_TP_MOV_MULT")};
}

}  // namespace

void Atualizacao::ATUALIZA_VIDAS() {
    const auto v = ctx_.Registros_Recepcao.colVida().Item(ctx_.Chave_Registro);
    // A missing record raises with an empty source, before the context or the database is touched.
    if (!v) {
        throw platform::Error(
            platform::erroPrograma, QString(),
            QStringLiteral("Registro recebido não encontrado: %1").arg(ctx_.Chave_Registro));
    }
    // The invoice numbers are stored in the context before any insert, so they stay set even if an
    // insert below raises.
    ctx_.Fatura_Atual.Numero_Fatura = inteiroRecebido(v->NUMFAT());
    ctx_.Fatura_Atual.Numero_Refatura = static_cast<qint16>(inteiroRecebido(v->NUMREFAT(), 16));

    // One row of 37 columns, wider than a CamposSQL row keeps without
    // allocating: its values go straight to the statement of a shape made once.
    using platform::db::Value;
    // Built on the first call and held by this static for the whole run, so the registry emptying
    // its shapes never drops it.
    static const auto forma =
        FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("VIDAS"), colunasVidas());
    // Values given a type letter are converted by Formata_Valor_SQL here; the others are bound as
    // the received record holds them.
    const Value linha[] = {
        Value(v->CODSBG()),
        Value(v->NUMFAT()),
        Value(v->NUMREFAT()),
        Formata_Valor_SQL(v->CODSEG, kNumero),
        Formata_Valor_SQL(v->TPMOV, kNumero),
        Formata_Valor_SQL(v->TPCONJ, kNumero),
        Formata_Valor_SQL(v->IDTITCONJ, kNumero),
        Formata_Valor_SQL(v->NOMESEG, kTexto),
        Value(v->DTNAS),
        Formata_Valor_SQL(v->SEXO, kNumero),
        Formata_Valor_SQL(v->ESTCIVIL, kNumero),
        Formata_Valor_SQL(v->CPF, kNumero),
        Value(v->CARGO),
        Value(v->ADMISSAO),
        Value(v->MATRICULA),
        Value(v->NUM_DOC),
        Value(v->DIG_DOC),
        Value(v->ORGAO_DOC),
        Value(v->EMISS_DOC),
        Value(QVariant(dataRecebida(v->DTINICVIG))),
        Formata_Valor_SQL(v->BENEF, kNumero),
        Value(v->codPlano),
        Formata_Valor_SQL(v->SALARIO, kCentesimos),
        Formata_Valor_SQL(v->PR_AP, kCentesimos),
        Formata_Valor_SQL(v->PR_VGA, kCentesimos),
        Formata_Valor_SQL(v->PR_TOTAL, kCentesimos),
        Formata_Valor_SQL(v->QM, kNumero),
        Formata_Valor_SQL(v->VAL_ASSIST1, kCentesimos),
        Formata_Valor_SQL(v->VAL_ASSIST2, kCentesimos),
        Formata_Valor_SQL(v->COD_SERV1, kNumero),
        Formata_Valor_SQL(v->COD_SERV2, kNumero),
        Value(v->ULT_POS),
        Value(v->SINAL_VG),
        Value(v->SINAL_AP),
        Value(v->SINAL_TOT),
        Value(v->SEQ_MOV),
        Value(v->TP_MOV_MULT),
    };
    const std::span<const Value> valores(linha);
    // Each text is checked against its column's schema width before executeValues, so an over-long
    // text raises before anything is sent.
    forma->confereLarguras(valores);
    ctx_.Conexao_Banco.executeValues(forma->texto(), valores);

    // These three are the same for every coverage row, so they are converted once before the loop.
    const QVariant certificado = Formata_Campo_SQL(v->CODSEG, kNumero);
    const QVariant movimento = Formata_Campo_SQL(v->TPMOV, kNumero);
    const QVariant sequencia = Formata_Campo_SQL(v->SEQ_MOV, kNumero);
    for (const auto& cobertura : ctx_.Coberturas_Plano.Itens) {
        // Coverages with a zero or negative value are left out.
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
        // The VIDAS row is already inserted when these rows run; nothing here removes it if a
        // coverage insert raises.
        cob.insere(ctx_.Conexao_Banco, QStringLiteral("VIDAS_COB"));
    }
}

}  // namespace kormov
