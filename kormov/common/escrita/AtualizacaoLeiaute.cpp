/*
 * Writes a sub-group's received record layout into the LAYOUT and LAYOUT_COB tables through
 * CamposSQL and ctx_.Conexao_Banco. ATUALIZA_LAYOUT finds the layout record under
 * ctx_.Chave_Registro in the reception registers and inserts it as one LAYOUT row, adding one
 * fixed width along the way. ATUALIZA_LAYOUT_COB inserts one LAYOUT_COB row for a single
 * coverage's value column for ctx_.Subgrupo_Atual. It refuses the row once kColunasCapital rows
 * already exist for that sub-group. MESTRE_0 deletes the sub-group's rows in both tables, which
 * lets that count start from zero when MESTRE_0 runs first.
 */
#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// Type codes passed to CamposSQL::campo with each value: kTexto for text columns, kNumero for
// numeric ones.
const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");

// The coverage slots of a movement, which the import fills from these columns.
constexpr int kColunasCapital = 12;

}  // namespace

void Atualizacao::ATUALIZA_LAYOUT() {
    // The layout is looked up by the same key as the record being received; a missing entry stops
    // the update before anything is written.
    const auto l = ctx_.Registros_Recepcao.colLayout().Item(ctx_.Chave_Registro);
    if (!l) {
        throw platform::Error(
            platform::erroPrograma, QString(),
            QStringLiteral("Registro recebido não encontrado: %1").arg(ctx_.Chave_Registro));
    }
    // One entry per LAYOUT column: the column name, the received text and its type code. The loop
    // below adds the entries in this order, so the order of the array is the order of the fields
    // in the statement.
    const struct {
        const char* coluna;
        // Bound by reference to the layout's members and to kTexto or kNumero, so the array must
        // not outlive l.
        const QString& valor;
        const QString& tipo;
    } colunas[] = {
        {"LAY_CODSBG", l->CODSBG(), kTexto},
        {"LAY_POS_TPMOV", l->LAY_POS_TPMOV, kNumero},
        {"LAY_TAM_TPMOV", l->LAY_TAM_TPMOV, kNumero},
        {"LAY_TIP_TPMOV", l->LAY_TIP_TPMOV, kTexto},
        {"LAY_LIT_INCLUSAO", l->LAY_LIT_INCLUSAO, kTexto},
        {"LAY_LIT_ALTERACAO", l->LAY_LIT_ALTERACAO, kTexto},
        {"LAY_LIT_EXCLUSAO", l->LAY_LIT_EXCLUSAO, kTexto},
        {"LAY_POS_TIPSEG", l->LAY_POS_TIPSEG, kNumero},
        {"LAY_TAM_TIPSEG", l->LAY_TAM_TIPSEG, kNumero},
        {"LAY_TIP_TIPSEG", l->LAY_TIP_TIPSEG, kTexto},
        {"LAY_LIT_TITULAR", l->LAY_LIT_TITULAR, kTexto},
        {"LAY_LIT_CONJUGE", l->LAY_LIT_CONJUGE, kTexto},
        {"LAY_POS_CPF", l->LAY_POS_CPF, kNumero},
        {"LAY_TAM_CPF", l->LAY_TAM_CPF, kNumero},
        {"LAY_FOR_CPF", l->LAY_FOR_CPF, kNumero},
        {"LAY_POS_NOMSEG", l->LAY_POS_NOMSEG, kNumero},
        {"LAY_TAM_NOMSEG", l->LAY_TAM_NOMSEG, kNumero},
        {"LAY_POS_DATNAS", l->LAY_POS_DATNAS, kNumero},
        {"LAY_TAM_DATNAS", l->LAY_TAM_DATNAS, kNumero},
        {"LAY_FOR_DATNAS", l->LAY_FOR_DATNAS, kNumero},
        {"LAY_POS_SEXO", l->LAY_POS_SEXO, kNumero},
        {"LAY_TAM_SEXO", l->LAY_TAM_SEXO, kNumero},
        {"LAY_TIP_SEXO", l->LAY_TIP_SEXO, kTexto},
        {"LAY_LIT_MASCULINO", l->LAY_LIT_MASCULINO, kTexto},
        {"LAY_LIT_FEMININO", l->LAY_LIT_FEMININO, kTexto},
        {"LAY_POS_ESTCV", l->LAY_POS_ESTCV, kNumero},
        {"LAY_TAM_ESTCV", l->LAY_TAM_ESTCV, kNumero},
        {"LAY_TIP_ESTCV", l->LAY_TIP_ESTCV, kTexto},
        {"LAY_LIT_SOLTEIRO", l->LAY_LIT_SOLTEIRO, kTexto},
        {"LAY_LIT_CASADO", l->LAY_LIT_CASADO, kTexto},
        {"LAY_LIT_VIUVO", l->LAY_LIT_VIUVO, kTexto},
        {"LAY_LIT_DESQUITADO", l->LAY_LIT_DESQUITADO, kTexto},
        {"LAY_LIT_DIVORCIADO", l->LAY_LIT_DIVORCIADO, kTexto},
        {"LAY_LIT_OUTROS", l->LAY_LIT_OUTROS, kTexto},
        {"LAY_POS_MATR", l->LAY_POS_MATR, kNumero},
        {"LAY_TAM_MATR", l->LAY_TAM_MATR, kNumero},
        {"LAY_POS_RG", l->LAY_POS_RG, kNumero},
        {"LAY_TAM_RG", l->LAY_TAM_RG, kNumero},
        {"LAY_POS_DIGRG", l->LAY_POS_DIG_RG, kNumero},
        {"LAY_POS_ORGEMI", l->LAY_POS_ORGEMI, kNumero},
        {"LAY_TAM_ORGEMI", l->LAY_TAM_ORGEMI, kNumero},
        {"LAY_POS_DATEMI", l->LAY_POS_DATEMI, kNumero},
        {"LAY_TAM_DATEMI", l->LAY_TAM_DATEMI, kNumero},
        {"LAY_FOR_DATEMI", l->LAY_FOR_DATEMI, kNumero},
        {"LAY_POS_PLANO", l->LAY_POS_PLANO, kNumero},
        {"LAY_TAM_PLANO", l->LAY_TAM_PLANO, kNumero},
        {"LAY_FOR_PLANO", l->LAY_FOR_PLANO, kNumero},
        {"LAY_POS_CARGO", l->LAY_POS_CARGO, kNumero},
        {"LAY_TAM_CARGO", l->LAY_TAM_CARGO, kNumero},
        {"LAY_POS_DATADM", l->LAY_POS_DATADM, kNumero},
        {"LAY_TAM_DATADM", l->LAY_TAM_DATADM, kNumero},
        {"LAY_FOR_DATADM", l->LAY_FOR_DATADM, kNumero},
        {"LAY_POS_SALARIO", l->LAY_POS_SALARIO, kNumero},
        {"LAY_TAM_SALARIO", l->LAY_TAM_SALARIO, kNumero},
        {"LAY_DEC_SALARIO", l->LAY_DEC_SALARIO, kNumero},
        {"LAY_FOR_SALARIO", l->LAY_FOR_SALARIO, kNumero},
        {"LAY_POS_DTMOV", l->LAY_POS_DATMOV, kNumero},
        {"LAY_TAM_DTMOV", l->LAY_TAM_DATMOV, kNumero},
        {"LAY_FOR_DTMOV", l->LAY_FOR_DATMOV, kNumero},
        {"LAY_POS_TITCJ", l->LAY_POS_TITCJ, kNumero},
        {"LAY_FOR_TITCJ", l->LAY_FOR_TITCJ, kNumero},
        {"LAY_LIT_FILHOS", l->LAY_LIT_FILHOS, kTexto},
    };
    CamposSQL c;
    for (const auto& coluna : colunas) {
        // Every received value is trimmed before conversion, so a field made only of blanks
        // reaches campo as an empty text.
        c.campo(QString::fromLatin1(coluna.coluna), coluna.valor.trimmed(), coluna.tipo);
        // No entry in the array gives this width. The width column is therefore added right after
        // its position column, so every LAYOUT row gets it.
        if (qstrcmp(coluna.coluna, "LAY_POS_DIGRG") == 0) {
            // The check digit is one character wide.
            c.valor(QStringLiteral("LAY_TAM_DIGRG"), 1);
        }
    }
    // All the columns go into one inserted row; the method never updates an existing row.
    c.insere(ctx_.Conexao_Banco, QStringLiteral("LAYOUT"));
}

// Each call adds exactly one row: the coverage's branch and code, plus the position, size,
// decimals and format of its value in the received record.
void Atualizacao::ATUALIZA_LAYOUT_COB(qint32 Ws_Ramo, qint32 WS_COB, qint32 WS_POS, qint32 WS_TAM,
                                      qint32 WS_DEC, qint32 WS_FOR) {
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // Counts the rows already written for this sub-group, including those from earlier calls in
    // the same reception.
    const int existentes =
        ctx_.Conexao_Banco
            .scalar(QStringLiteral("SELECT COUNT(*) FROM LAYOUT_COB WHERE LAY_COB_CODSBG = ?"),
                    {codigo})
            .toInt();
    // With 11 rows present a twelfth is inserted, and with 12 present the call throws. A sub-group
    // therefore holds at most kColunasCapital rows.
    if (existentes >= kColunasCapital) {
        throw platform::Error(
            platform::erroPrograma, QString(),
            QStringLiteral("O leiaute próprio recebido tem mais colunas de capital do que as %1 "
                           "coberturas do movimento.")
                .arg(kColunasCapital));
    }
    CamposSQL c;
    // The sub-group code comes from ctx_.Subgrupo_Atual, not from the received record, so the rows
    // follow whichever sub-group is selected.
    c.valor(QStringLiteral("LAY_COB_CODSBG"), codigo)
        .valor(QStringLiteral("LAY_COB_RAMO"), Ws_Ramo)
        .valor(QStringLiteral("LAY_COB_COD"), WS_COB)
        .valor(QStringLiteral("LAY_COB_POS_VALOR"), WS_POS)
        .valor(QStringLiteral("LAY_COB_TAM_VALOR"), WS_TAM)
        .valor(QStringLiteral("LAY_COB_DEC_VALOR"), WS_DEC)
        .valor(QStringLiteral("LAY_COB_FOR_VALOR"), WS_FOR);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("LAYOUT_COB"));
}

}  // namespace kormov
