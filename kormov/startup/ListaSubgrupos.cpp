/*
 * Builds the text items of the sub-group list, reads a code back from an item, and fills the list
 * from the PARAMETRO table. Codes are 13 characters long, 9 of policy then 4 of group, shown with
 * a dot between them.
 */
#include "kormov/startup/ListaSubgrupos.h"

#include "kormov/common/Contexto.h"

namespace kormov {

QString itemSubgrupo(const QString& codigo, const QString& nome) {
    // For example, code "1234567890123" with name "X" gives "123456789.0123  X".
    return codigo.left(9) + QLatin1Char('.') + codigo.mid(9, 4) + QStringLiteral("  ") + nome;
}

QString codigoDoItem(const QString& item) {
    // The new-code item carries no code, so its first 15 characters, trimmed, stand for it.
    if (item == kItemNovasApolices) {
        return item.left(15).trimmed();
    }
    // Skips the dot at position 9: "123456789.0123  X" gives "1234567890123".
    return item.left(9) + item.mid(10, 4);
}

ItensSubgrupos Carrega_Subgrupos(Contexto& contexto) {
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral("SELECT SBG_NOME, SBG_CODSBG FROM PARAMETRO ORDER BY SBG_CODSBG"));
    ItensSubgrupos lista;
    // With a single row, Codigo is overwritten and item 0 is selected, whatever Codigo held
    // before.
    if (rs.recordCount() == 1) {
        contexto.Subgrupo_Atual.Codigo = rs.at(0, QStringLiteral("SBG_CODSBG")).toString();
        lista.selecionado = 0;
    }
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        const QString codigo = rs.at(linha, QStringLiteral("SBG_CODSBG")).toString();
        lista.itens << itemSubgrupo(codigo, rs.at(linha, QStringLiteral("SBG_NOME")).toString());
        // With several rows, the stored code's first 13 characters are compared with Codigo; when
        // none match, selecionado stays -1.
        if (rs.recordCount() > 1 &&
            codigo.left(9) + codigo.mid(9, 4) == contexto.Subgrupo_Atual.Codigo) {
            lista.selecionado = lista.itens.size() - 1;
        }
    }
    // Appended after every row, even when the table is empty, so the list always holds at least
    // this item.
    lista.itens << kItemNovasApolices;
    return lista;
}

}  // namespace kormov
