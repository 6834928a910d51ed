/*
 * Stores the bank slip held under Chave_Boleto as one BOLETO row. The invoice and re-invoice are
 * parsed into integers, and every other slip field goes in as the text received. The columns are
 * gathered in a CamposSQL and inserted on the context's connection inside the caller's
 * transaction.
 */
#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "platform/errors/Error.h"

namespace kormov {

void Atualizacao::ATUALIZA_BOLETO() {
    const auto b = ctx_.Registros_Recepcao.colBoleto().Item(ctx_.Chave_Boleto);
    // A key with no stored slip raises a program error that quotes the key, and nothing is
    // written.
    if (!b) {
        throw platform::Error(
            platform::erroPrograma, QString(),
            QStringLiteral("Registro recebido não encontrado: %1").arg(ctx_.Chave_Boleto));
    }
    // Every value as the text received; the invoice numbers go in as the
    // numbers their columns hold.
    const QString texto = QStringLiteral("C");
    CamposSQL c;
    // inteiroRecebido raises before the insert when an invoice text is not a plain integer; an
    // empty NUMREFAT, for example, raises Tipos incompatíveis.
    c.campo(QStringLiteral("BOL_CODSBG"), b->CODSBG(), texto)
        .valor(QStringLiteral("BOL_FATURA"), inteiroRecebido(b->NUMFAT()))
        .valor(QStringLiteral("BOL_REFATURA"), inteiroRecebido(b->NUMREFAT()));
    // Pairs each column name with a pointer into the slip record; b keeps that record alive while
    // the pointers are read, and columns are added in this order.
    const std::pair<const char*, const QString*> colunas[] = {
        {"BOL_PRODUTO", &b->PRODUTO},         {"BOL_COD_BANCO", &b->COD_BCO},
        {"BOL_PARCELA", &b->PARCELA},         {"BOL_PARCELA_TOT", &b->PARCELA_TOT},
        {"BOL_ACEITE", &b->ACEITE},           {"BOL_CARTEIRA", &b->CARTEIRA},
        {"BOL_ESPECIE", &b->ESPECIE},         {"BOL_MOEDA", &b->MOEDA},
        {"BOL_QTDE", &b->QTDE_MOEDA},         {"BOL_VAL_MOEDA", &b->VAL_MOEDA},
        {"BOL_CEDENTE", &b->CEDENTE},         {"BOL_NUMDOCTO", &b->NUMDOCTO},
        {"BOL_NUMREFCLI", &b->REF_CLI},       {"BOL_ENDOSSO", &b->ENDOSSO},
        {"BOL_DTVENCTO", &b->DTVCTO},         {"BOL_OBS_VENCTO", &b->OBS_VCTO},
        {"BOL_DTEMISS", &b->DTEMIS},          {"BOL_DTPROC", &b->DTPROC},
        {"BOL_BAIXA_BCO", &b->BAIXA_BCO},     {"BOL_VAL_DOCTO", &b->VAL_DOCTO},
        {"BOL_VAL_DESC", &b->VAL_DESC},       {"BOL_VAL_MULTA", &b->VAL_MULTA},
        {"BOL_VAL_DEDUCAO", &b->VAL_DEDUCAO}, {"BOL_VAL_ACRES", &b->VAL_ACRESC},
        {"BOL_VAL_TOTAL", &b->VAL_TOTAL},     {"BOL_BARRAS", &b->CODIGO_BARRA},
        {"BOL_COD_BARRAS", &b->COD_BARRA},    {"BOL_LANCAM_FINAN", &b->LANCAM_FINANC},
        {"BOL_LOCPGTO_1", &b->LOCPGTO1},      {"BOL_LOCPGTO_2", &b->LOCPGTO2},
        {"BOL_DESCR_1", &b->DESCRICAO_1},     {"BOL_DESCR_2", &b->DESCRICAO_2},
        {"BOL_DESCR_3", &b->DESCRICAO_3},     {"BOL_DESCR_4", &b->DESCRICAO_4},
        {"BOL_DESCR_5", &b->DESCRICAO_5},     {"BOL_DESCR_6", &b->DESCRICAO_6},
        {"BOL_DESCR_7", &b->DESCRICAO_7},     {"BOL_DESCR_8", &b->DESCRICAO_8},
        {"BOL_DESCR_9", &b->DESCRICAO_9},
    };
    // Each field gets the text marker, so the dates, amounts and bar code are stored exactly as
    // received.
    for (const auto& [coluna, valor] : colunas) {
        c.campo(QString::fromLatin1(coluna), *valor, texto);
    }
    c.insere(ctx_.Conexao_Banco, QStringLiteral("BOLETO"));
}

}  // namespace kormov
