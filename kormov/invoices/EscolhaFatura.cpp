/*
 * Lists the current sub-group's invoices for the chooser and checks whether one is cancelled.
 * Lista_Faturas makes one ItemFatura per FATURA row. Each item carries its number and re-invoice
 * as values, beside the display text and the PDF name suffix built from the same validity start
 * date.
 */
#include "kormov/invoices/EscolhaFatura.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

#include <QVariant>

namespace kormov {

QString Sufixo_Vigencia(const QDate& inicio) {
    // A validity start of 1 February 2005 gives " vigência 01022005".
    return QStringLiteral(" vigência ") + Format(inicio, QStringLiteral("ddmmyyyy"));
}

std::vector<ItemFatura> Lista_Faturas(Contexto& ctx) {
    const platform::db::Recordset rs = ctx.Conexao_Banco.query(
        QStringLiteral("select FAT_FATURA, FAT_REFATURA, FAT_DTINICVIG, FAT_DTTERMVIG, "
                       "FAT_STATUS_CANC from FATURA where FAT_CODSBG = ? ORDER BY FAT_DTINICVIG "
                       "DESC"),
        {ctx.Subgrupo_Atual.Codigo});
    // With exactly one row the number and re-invoice are joined by ".", as in "000123.0", and the
    // cancelled mark is never added.
    const bool unica = rs.recordCount() == 1;
    std::vector<ItemFatura> itens;
    for (int i = 0; i < rs.recordCount(); ++i) {
        ItemFatura item;
        item.numero = qint32(rs.at(i, 0).toLongLong());
        item.refatura = qint16(rs.at(i, 1).toInt());
        const QDate inicio = dataGravada(rs.at(i, 2));
        item.sufixoVigencia = Sufixo_Vigencia(inicio);
        // The number is padded to six digits, so 123 gives "000123".
        item.texto = Format(double(item.numero), QStringLiteral("000000")) +
                     (unica ? QStringLiteral(".") : QStringLiteral("/")) +
                     QString::number(item.refatura) + QStringLiteral(" vigência ") +
                     Format(inicio, QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" à ") +
                     Format(dataGravada(rs.at(i, 3)), QStringLiteral("dd/mm/yyyy"));
        // Only a status of exactly "S" adds the cancelled mark.
        if (!unica && rs.at(i, 4).toString() == QLatin1String("S")) {
            item.texto += QStringLiteral(" Fat.Cancelada");
        }
        itens.push_back(item);
    }
    return itens;
}

bool Fatura_Cancelada(Contexto& ctx, qint32 numero, qint16 refatura) {
    // True when at least one row of that invoice carries the status 'S'.
    return !ctx.Conexao_Banco
                .query(
                    QStringLiteral("select * from FATURA where FAT_CODSBG = ? and FAT_FATURA = ? "
                                   "and FAT_REFATURA = ? and FAT_STATUS_CANC = 'S'"),
                    {ctx.Subgrupo_Atual.Codigo, numero, refatura})
                .empty();
}

}  // namespace kormov
