/*
 * Writes the invoice-level records of a received file: totals, summary, invoice, cancellation
 * marks, history and rates. Each writer looks up the record stored under Chave_Registro in
 * Registros_Recepcao, adds its columns to a CamposSQL and inserts one row. The totals and rates
 * writers then add one child row per positive entry of Coberturas_Plano, so that list must already
 * hold the values for the same line. Columns added with campo carry a format marker; those added
 * with valor go in as typed values.
 */
#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// Format markers for CamposSQL::campo: kCentesimos is used for money columns and kDecimilesimos
// for the rate columns.
const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");
const QString kCentesimos = QStringLiteral("V");
const QString kDecimilesimos = QStringLiteral("V4");

// Looks up a received record by key; an absent key raises a program error that quotes the key, so
// no writer inserts from a missing record.
template <typename Registro>
std::shared_ptr<Registro> registroDaLinha(const ColecaoRegistros<Registro>& colecao,
                                          const QString& chave) {
    auto r = colecao.Item(chave);
    if (!r) {
        throw platform::Error(platform::erroPrograma, QString(),
                              QStringLiteral("Registro recebido não encontrado: %1").arg(chave));
    }
    return r;
}

}  // namespace

void Atualizacao::ATUALIZA_TOTALIZADOR() {
    // The totals record of the current line; it is required, and its absence raises before
    // anything is written.
    const auto t = registroDaLinha(ctx_.Registros_Recepcao.colTotalizador(), ctx_.Chave_Registro);
    CamposSQL c;
    // The invoice and re-invoice go into TOTALIZADOR as the received text, but they are parsed
    // into integers for the child rows below.
    c.campo(QStringLiteral("TOT_CODSBG"), t->CODSBG(), kTexto)
        .campo(QStringLiteral("TOT_FATURA"), t->NUMFAT(), kTexto)
        .campo(QStringLiteral("TOT_REFAT"), t->NUMREFAT(), kTexto)
        .campo(QStringLiteral("TOT_TPMOV"), t->TIPO_MOVIMENTO, kNumero)
        .campo(QStringLiteral("TOT_QTDE_VG"), t->TOT_QTDE_VG, kNumero)
        .campo(QStringLiteral("TOT_QTDE_AP"), t->TOT_QTDE_AP, kNumero)
        .campo(QStringLiteral("TOT_QTDE_TOT"), t->TOT_QTDE_TOT, kNumero)
        .campo(QStringLiteral("TOT_PR_A24HS"), t->TOT_PR_A24HS, kCentesimos)
        .campo(QStringLiteral("TOT_PR_AFUN"), t->TOT_PR_AFUN, kCentesimos)
        .campo(QStringLiteral("TOT_PR_VG"), t->TOT_PR_VG, kCentesimos)
        .campo(QStringLiteral("TOT_PR_AP"), t->TOT_PR_AP, kCentesimos)
        .campo(QStringLiteral("TOT_PR_TOTAL"), t->TOT_PR_TOTAL, kCentesimos)
        .campo(QStringLiteral("TOT_SINAL_V_VG"), t->TOT_SINAL_V_VG, kTexto)
        .campo(QStringLiteral("TOT_SINAL_V_AP"), t->TOT_SINAL_V_AP, kTexto)
        .campo(QStringLiteral("TOT_SINAL_V_TOT"), t->TOT_SINAL_V_TOT, kTexto)
        .campo(QStringLiteral("TOT_SINAL_Q_VG"), t->TOT_SINAL_Q_VG, kTexto)
        .campo(QStringLiteral("TOT_SINAL_Q_AP"), t->TOT_SINAL_Q_AP, kTexto)
        .campo(QStringLiteral("TOT_SINAL_Q_TOT"), t->TOT_SINAL_Q_TOT, kTexto);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("TOTALIZADOR"));
    // Parsed after the parent insert, so a non-integer text raises with TOTALIZADOR already
    // holding its row; the caller's rollback is what removes that row.
    const qint32 fatura = inteiroRecebido(t->NUMFAT());
    const qint32 refatura = inteiroRecebido(t->NUMREFAT());
    const qint32 movimento = inteiroRecebido(t->TIPO_MOVIMENTO);
    for (const auto& e : ctx_.Coberturas_Plano.Itens) {
        // A value of 0 or less writes no TOTALIZ_COB row.
        if (e.Valor <= 0) {
            continue;
        }
        CamposSQL cob;
        // The sub-group code comes from the totals record, not from Subgrupo_Atual.
        cob.valor(QStringLiteral("TOT_COB_CODSBG"), t->CODSBG())
            .valor(QStringLiteral("TOT_COB_FATURA"), fatura)
            .valor(QStringLiteral("TOT_COB_REFAT"), refatura)
            .valor(QStringLiteral("TOT_COB_TPMOV"), movimento)
            .valor(QStringLiteral("TOT_COB_RAMO"), e.Ramo)
            .valor(QStringLiteral("TOT_COB_COD"), e.Cobertura)
            .valor(QStringLiteral("TOT_COB_CAP"), static_cast<qlonglong>(e.Valor));
        // One row per positive coverage; for example, three entries valued 500, 0 and 200 give two
        // rows.
        cob.insere(ctx_.Conexao_Banco, QStringLiteral("TOTALIZ_COB"));
    }
}

void Atualizacao::ATUALIZA_RESUMO() {
    // The summary record of the current line; it has no child rows.
    const auto r = registroDaLinha(ctx_.Registros_Recepcao.colResumo(), ctx_.Chave_Registro);
    CamposSQL c;
    // The invoice and re-invoice are stored as received text, unlike FATURA, which parses them.
    c.campo(QStringLiteral("RES_CODSBG"), r->CODSBG(), kTexto)
        .campo(QStringLiteral("RES_FATURA"), r->NUMFAT(), kTexto)
        .campo(QStringLiteral("RES_REFATURA"), r->NUMREFAT(), kTexto)
        .campo(QStringLiteral("RES_TIPO"), r->TIPO(), kNumero)
        .campo(QStringLiteral("RES_ACERTO_COBR"), r->ACERTO_COBR, kCentesimos)
        .campo(QStringLiteral("RES_ACERTO_DEVOL"), r->ACERTO_DEVOL, kCentesimos)
        .campo(QStringLiteral("RES_PREMIO_LIQ"), r->PREMIO_LIQ, kCentesimos)
        .campo(QStringLiteral("RES_VALOR_IOF"), r->VALOR_IOF, kCentesimos)
        .campo(QStringLiteral("RES_PREMIO_BRUTO"), r->PREMIO_BRUTO, kCentesimos)
        .campo(QStringLiteral("RES_PRO_LABORE"), r->PRO_LABORE, kCentesimos)
        .campo(QStringLiteral("RES_RET_IMPOSTO"), r->RET_IMPOSTO, kCentesimos)
        .campo(QStringLiteral("RES_TOTAL_PAGAR"), r->TOTAL_PAGAR, kCentesimos)
        .campo(QStringLiteral("RES_SINAL_PR_LIQ"), r->RES_SINAL_PR_LIQ, kTexto)
        .campo(QStringLiteral("RES_SINAL_PR_BR"), r->RES_SINAL_PR_BR, kTexto)
        .campo(QStringLiteral("RES_SINAL_PR_TOT"), r->RES_SINAL_PR_TOT, kTexto);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("RESUMO"));
}

void Atualizacao::ATUALIZA_FATURA() {
    // The invoice record of the current line.
    const auto f = registroDaLinha(ctx_.Registros_Recepcao.colFaturas(), ctx_.Chave_Registro);
    CamposSQL c;
    // The numbers and the four dates are parsed while the columns are gathered, so a bad value
    // raises before the insert. A date text that dataDoSerial cannot read raises Tipos
    // incompatíveis, and FAT_CONTRIBUICAO is held to the 16-bit range, so 40000 raises Estouro.
    c.valor(QStringLiteral("FAT_CODSBG"), f->CODSBG())
        .valor(QStringLiteral("FAT_FATURA"), inteiroRecebido(f->NUMFAT()))
        .valor(QStringLiteral("FAT_REFATURA"), inteiroRecebido(f->NUMREFAT()))
        .valor(QStringLiteral("FAT_DTVENCTO"), dataRecebida(f->DT_VENCTO))
        .valor(QStringLiteral("FAT_DTEMISS"), dataRecebida(f->DT_EMISSAO))
        .valor(QStringLiteral("FAT_DTINICVIG"), dataRecebida(f->DT_INICVIG))
        .valor(QStringLiteral("FAT_DTTERMVIG"), dataRecebida(f->DT_TERMVIG))
        .valor(QStringLiteral("FAT_LANC_FINAN"), f->LANC_FINANC)
        .valor(QStringLiteral("FAT_NUMERO_FAC"), f->NUMERO_FAC)
        .campo(QStringLiteral("FAT_ACERTO_COBR"), f->TOT_ACERTO_COBR, kCentesimos)
        .campo(QStringLiteral("FAT_ACERTO_DEVOL"), f->TOT_ACERTO_DEVOL, kCentesimos)
        .campo(QStringLiteral("FAT_PREMIO_LIQ"), f->TOT_PREMIO_LIQ, kCentesimos)
        .campo(QStringLiteral("FAT_VALOR_IOF"), f->TOT_VALOR_IOF, kCentesimos)
        .campo(QStringLiteral("FAT_PREMIO_BRUTO"), f->TOT_PREMIO_BRUTO, kCentesimos)
        .campo(QStringLiteral("FAT_PRO_LABORE"), f->TOT_PRO_LABORE, kCentesimos)
        .campo(QStringLiteral("FAT_RET_IMPOSTO"), f->TOT_RET_IMPOSTO, kCentesimos)
        .campo(QStringLiteral("FAT_TOTAL_PAGAR"), f->TOT_VALOR_PAGAR, kCentesimos)
        .campo(QStringLiteral("FAT_SINAL_PR_LIQ"), f->FAT_SINAL_PR_LIQ, kTexto)
        .campo(QStringLiteral("FAT_SINAL_PR_BR"), f->FAT_SINAL_PR_BR, kTexto)
        .campo(QStringLiteral("FAT_SINAL_PR_TOT"), f->FAT_SINAL_PR_TOT, kTexto)
        .campo(QStringLiteral("FAT_VALOR_SIAPE"), f->FAT_VALOR_SIAPE, kCentesimos)
        .valor(QStringLiteral("FAT_STATUS_CANC"), f->FAT_STATUS_CANC)
        .valor(QStringLiteral("FAT_TP_CONTRIB"), f->FAT_TP_CONTRIB)
        .valor(QStringLiteral("FAT_CONTRIBUICAO"), inteiroRecebido(f->FAT_CONTRIBUICAO, 16));
    c.insere(ctx_.Conexao_Banco, QStringLiteral("FATURA"));
}

void Atualizacao::MARCA_FATURA_CANCELADA() {
    // Every update is limited to the current sub-group's invoices.
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // An empty list runs no update. A cancelled number that is not an integer text raises and
    // stops the loop partway, so the caller must roll back the earlier updates.
    for (const QString& cancelada : ctx_.Faturas_Canceladas) {
        // Only the invoice itself; its re-invoices keep their state.
        ctx_.Conexao_Banco.execute(
            QStringLiteral("UPDATE FATURA SET FAT_STATUS_CANC = 'S' WHERE FAT_CODSBG = ? AND "
                           "FAT_FATURA = ? AND FAT_REFATURA = 0"),
            {codigo, inteiroRecebido(cancelada)});
    }
}

void Atualizacao::ATUALIZA_HISTORICO() {
    // The history record of the current line; all five columns are stored as text.
    const auto h = registroDaLinha(ctx_.Registros_Recepcao.colHistorico(), ctx_.Chave_Registro);
    CamposSQL c;
    c.campo(QStringLiteral("HIST_CODSBG"), h->CODSBG(), kTexto)
        .campo(QStringLiteral("HIST_FATURA"), h->NUMFAT(), kTexto)
        .campo(QStringLiteral("HIST_REFATURA"), h->NUMREFAT(), kTexto)
        .campo(QStringLiteral("HIST_COBR"), h->HIST_COBR, kTexto)
        .campo(QStringLiteral("HIST_DEVOL"), h->HIST_DEVOL, kTexto);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("HISTORICO"));
}

void Atualizacao::ATUALIZA_TAXAS() {
    // The rate record of the current line; the age band and plan fields are stored as numbers and
    // the average rates with kDecimilesimos.
    const auto t = registroDaLinha(ctx_.Registros_Recepcao.colTaxas(), ctx_.Chave_Registro);
    CamposSQL c;
    c.campo(QStringLiteral("TX_CODSBG"), t->CODSBG(), kTexto)
        .campo(QStringLiteral("TX_FATURA"), t->NUMFAT(), kTexto)
        .campo(QStringLiteral("TX_REFATURA"), t->NUMREFAT(), kTexto)
        .campo(QStringLiteral("TX_PLANO"), t->PLANO_COBERT, kNumero)
        .campo(QStringLiteral("TX_TIPO"), t->TIPO_DEPEND, kNumero)
        .campo(QStringLiteral("TX_IDADE_DE"), t->IDADE_DE, kNumero)
        .campo(QStringLiteral("TX_IDADE_ATE"), t->IDADE_ATE, kNumero)
        .campo(QStringLiteral("TX_TAXA_MEDIA_VG"), t->TX_MED_VG, kDecimilesimos)
        .campo(QStringLiteral("TX_TAXA_MEDIA_AP"), t->TX_MED_AP, kDecimilesimos)
        .campo(QStringLiteral("TX_TAXA_MEDIA_TOTAL"), t->TX_MED_TOT, kDecimilesimos)
        .campo(QStringLiteral("TX_VAL_ASSIST1"), t->TX_VAL_ASSIST1, kCentesimos)
        .campo(QStringLiteral("TX_VAL_ASSIST2"), t->TX_VAL_ASSIST2, kCentesimos)
        .campo(QStringLiteral("TX_COD_SERV1"), t->TX_COD_SERV1, kNumero)
        .campo(QStringLiteral("TX_COD_SERV2"), t->TX_COD_SERV2, kNumero);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("TAXAS"));
    // The invoice numbers go in as the numbers they must be.
    const qint32 fatura = inteiroRecebido(t->NUMFAT());
    const qint32 refatura = inteiroRecebido(t->NUMREFAT());
    // A rate of 0 or less writes no TAXAS_COB row, the same filter the totals writer uses.
    for (const auto& e : ctx_.Coberturas_Plano.Itens) {
        if (e.Valor <= 0) {
            continue;
        }
        CamposSQL cob;
        // Each child row repeats the parent's plan, dependant type and age band, so the rows can
        // be matched back to their TAXAS row.
        cob.valor(QStringLiteral("TX_COB_CODSBG"), t->CODSBG())
            .valor(QStringLiteral("TX_COB_FATURA"), fatura)
            .valor(QStringLiteral("TX_COB_REFATURA"), refatura)
            .campo(QStringLiteral("TX_COB_PLANO"), t->PLANO_COBERT, kNumero)
            .campo(QStringLiteral("TX_COB_TIPO"), t->TIPO_DEPEND, kNumero)
            .campo(QStringLiteral("TX_COB_IDADE_DE"), t->IDADE_DE, kNumero)
            .campo(QStringLiteral("TX_COB_IDADE_ATE"), t->IDADE_ATE, kNumero)
            .valor(QStringLiteral("TX_COB_RAMO"), e.Ramo)
            .valor(QStringLiteral("TX_COB_COD"), e.Cobertura)
            .campo(QStringLiteral("TX_COB_TAXA"), QString::number(static_cast<qlonglong>(e.Valor)),
                   kDecimilesimos);
        cob.insere(ctx_.Conexao_Banco, QStringLiteral("TAXAS_COB"));
    }
}

}  // namespace kormov
