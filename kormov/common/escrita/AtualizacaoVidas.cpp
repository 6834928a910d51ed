/*
 * Writes one received life and its coverage amounts. ATUALIZA_VIDAS first records NUMFAT and
 * NUMREFAT in ctx_.Fatura_Atual, then inserts a 37-column VIDAS row and one VIDAS_COB row per
 * positive coverage in ctx_.Coberturas_Plano. Both statements come from FormaComando shapes made
 * once per process and are bound from fixed arrays, each checked against the schema's text widths
 * before it runs. The key of certificado, movimento and sequencia shared by those rows is returned
 * to the caller.
 */
#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/registros/RegistrosRecebidos.h"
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

Atualizacao::ChaveCoberturasVida Atualizacao::ATUALIZA_VIDAS(const CPY_Vida& vida) {
    // Set before any row is written, so these hold this life's numbers even when an insert below
    // throws.
    ctx_.Fatura_Atual.Numero_Fatura = inteiroRecebido(vida.NUMFAT());
    ctx_.Fatura_Atual.Numero_Refatura = static_cast<qint16>(inteiroRecebido(vida.NUMREFAT(), 16));

    // One row of 37 columns, wider than a CamposSQL row keeps without
    // allocating: its values go straight to the statement of a shape made once.
    using platform::db::Value;
    // A function-local static: the shape and its statement text are built on the first call and
    // reused for every later life.
    static const auto forma =
        FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("VIDAS"), colunasVidas());
    // Each value sits at the index of its column in colunasVidas; confereLarguras and the
    // statement pair them only by position, so moving one line here moves its value into another
    // column. Values wrapped directly in Value are bound without a type code, the others through
    // one.
    const Value linha[] = {
        Value(vida.CODSBG()),
        Value(vida.NUMFAT()),
        Value(vida.NUMREFAT()),
        Formata_Valor_SQL(vida.CODSEG, kNumero),
        Formata_Valor_SQL(vida.TPMOV, kNumero),
        Formata_Valor_SQL(vida.TPCONJ, kNumero),
        Formata_Valor_SQL(vida.IDTITCONJ, kNumero),
        Formata_Valor_SQL(vida.NOMESEG, kTexto),
        Value(vida.DTNAS),
        Formata_Valor_SQL(vida.SEXO, kNumero),
        Formata_Valor_SQL(vida.ESTCIVIL, kNumero),
        Formata_Valor_SQL(vida.CPF, kNumero),
        Value(vida.CARGO),
        Value(vida.ADMISSAO),
        Value(vida.MATRICULA),
        Value(vida.NUM_DOC),
        Value(vida.DIG_DOC),
        Value(vida.ORGAO_DOC),
        Value(vida.EMISS_DOC),
        Value(QVariant(dataRecebida(vida.DTINICVIG))),
        Formata_Valor_SQL(vida.BENEF, kNumero),
        Value(vida.codPlano),
        Formata_Valor_SQL(vida.SALARIO, kCentesimos),
        Formata_Valor_SQL(vida.PR_AP, kCentesimos),
        Formata_Valor_SQL(vida.PR_VGA, kCentesimos),
        Formata_Valor_SQL(vida.PR_TOTAL, kCentesimos),
        Formata_Valor_SQL(vida.QM, kNumero),
        Formata_Valor_SQL(vida.VAL_ASSIST1, kCentesimos),
        Formata_Valor_SQL(vida.VAL_ASSIST2, kCentesimos),
        Formata_Valor_SQL(vida.COD_SERV1, kNumero),
        Formata_Valor_SQL(vida.COD_SERV2, kNumero),
        Value(vida.ULT_POS),
        Value(vida.SINAL_VG),
        Value(vida.SINAL_AP),
        Value(vida.SINAL_TOT),
        Value(vida.SEQ_MOV),
        Value(vida.TP_MOV_MULT),
    };
    const std::span<const Value> valores(linha);
    // Throws before execution when a text value is longer than its TEXT(n) column.
    forma->confereLarguras(valores);
    ctx_.Conexao_Banco.executeValues(forma->texto(), valores);

    // Built from the same fields as the row's VIDA_CERTIFIC, VIDA_TPMOV and VIDA_SEQ_MOV, and
    // bound into every coverage row below.
    ChaveCoberturasVida chave{Formata_Campo_SQL(vida.CODSEG, kNumero),
                              Formata_Campo_SQL(vida.TPMOV, kNumero),
                              Formata_Campo_SQL(vida.SEQ_MOV, kNumero)};
    // One row per coverage, three or more per life: bound through a shape made once too.
    static const auto formaCobertura = FormaComando::de(
        FormaComando::Tipo::Insercao, QStringLiteral("VIDAS_COB"),
        {QStringLiteral("VIDA_COB_CODSBG"), QStringLiteral("VIDA_COB_FATURA"),
         QStringLiteral("VIDA_COB_REFAT"), QStringLiteral("VIDA_COB_CERTIFIC"),
         QStringLiteral("VIDA_COB_TPMOV"), QStringLiteral("VIDA_COB_SEQ_MOV"),
         QStringLiteral("VIDA_COB_RAMO"), QStringLiteral("VIDA_COB_COD"),
         QStringLiteral("VIDA_COB_CAP_COBERT"), QStringLiteral("VIDA_COB_SINAL_CAP")});
    for (const auto& cobertura : ctx_.Coberturas_Plano.Itens) {
        // Coverages with a zero or negative value get no row.
        if (cobertura.Valor <= 0) {
            continue;
        }
        // Ramo, coverage code and value are bound as 64-bit integers, the value passing through
        // qlonglong first.
        const Value cob[] = {
            Value(vida.CODSBG()),
            Value(vida.NUMFAT()),
            Value(vida.NUMREFAT()),
            Value(chave.certificado),
            Value(chave.movimento),
            Value(chave.sequencia),
            Value(static_cast<qint64>(cobertura.Ramo)),
            Value(static_cast<qint64>(cobertura.Cobertura)),
            Value(static_cast<qint64>(static_cast<qlonglong>(cobertura.Valor))),
            Value(cobertura.Sinal_Capital),
        };
        const std::span<const Value> valoresCobertura(cob);
        formaCobertura->confereLarguras(valoresCobertura);
        ctx_.Conexao_Banco.executeValues(formaCobertura->texto(), valoresCobertura);
    }
    // Returned even when no coverage had a positive value and no VIDAS_COB row was written.
    return chave;
}

}  // namespace kormov
