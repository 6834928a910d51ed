/*
 * Builds the pre-validation error list. One query reads the current sub-group's movement rows that
 * have a nonzero movement code and a proposal flag of X or Y. Each row is turned into ten display
 * texts. CARREGA_LISTVIEW_CONTROLE then lays out a tree widget and adds one item per row. Codes
 * become words through small lookup tables, and an unknown code shows as an empty cell.
 */
#include "kormov/exchange/ErrosPreValidacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/impressao/ListViewAtual.h"
#include "platform/ui/GridColumns.h"

#include <QTreeWidget>

namespace kormov {
namespace {

// Searches the pairs in order and returns the first match. No match gives an empty string, so a
// type of 3 gives "Dep" and a type of 5 gives a blank cell.
QString palavra(qint64 codigo, std::initializer_list<std::pair<qint64, const char*>> tabela) {
    for (const auto& [valor, texto] : tabela) {
        if (valor == codigo) {
            return QString::fromUtf8(texto);
        }
    }
    return QString();
}

}  // namespace

QStringList cabecalhosErrosPreValidacao() {
    return {QStringLiteral("CPF"),       QStringLiteral("Tp"),         QStringLiteral("Nome"),
            QStringLiteral("Matricula"), QStringLiteral("Plano"),      QStringLiteral("Movimento"),
            QStringLiteral("Dt.Nasc."),  QStringLiteral("Est.Civil."), QStringLiteral("Sexo"),
            QStringLiteral("CPF Tit")};
}

std::vector<QStringList> linhasErrosPreValidacao(Contexto& ctx) {
    const platform::db::Recordset rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_NOME, MOV_MATRICULA, MOV_PLANO, MOV_TPMOV, "
                       "MOV_DTNASC, MOV_ESTCIVIL, MOV_SEXO, MOV_IDTITCONJ FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ? AND MOV_TPMOV <> 0 AND MOV_FLAG_PROPOSTA IN ('X', "
                       "'Y') ORDER BY MOV_TPMOV, MOV_NOME"),
        {ctx.Subgrupo_Atual.Codigo});
    std::vector<QStringList> linhas;
    linhas.reserve(static_cast<size_t>(rs.recordCount()));
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Numeric cells are read as double and truncated toward zero, so 12.0 and 12.9 both give
        // 12.
        const auto n = [&](int c) { return static_cast<qint64>(rs.at(i, c).toDouble()); };
        const QDate nascimento = dataBanco(rs.at(i, 6));
        // Any sex code other than 1 shows as Fem, and a titular CPF of 0 shows as an empty cell.
        linhas.push_back({
            QString::number(n(0)),
            palavra(n(1), {{1, "Tit"}, {2, "Conj"}, {3, "Dep"}}),
            rs.at(i, 2).toString(),
            rs.at(i, 3).toString(),
            QString::number(n(4)),
            palavra(n(5),
                    {{1, "Inclusao"}, {2, "Alteracao"}, {7, "Exclusao"}, {4, "Transferencia"}}),
            Formata_Data_DMA(nascimento),
            palavra(n(7), {{1, "Solteiro"}, {2, "Casado"}, {3, "Viuvo"}, {4, "Divorciado"}}),
            n(8) == 1 ? QStringLiteral("Masc") : QStringLiteral("Fem"),
            n(9) != 0 ? QString::number(n(9)) : QString(),
        });
    }
    return linhas;
}

void CARREGA_LISTVIEW_CONTROLE(Contexto& ctx, QTreeWidget& lista) {
    formataLista(lista, 500, 1500, 5000, 5500, cabecalhosErrosPreValidacao());
    for (const QStringList& linha : linhasErrosPreValidacao(ctx)) {
        // Each item is created with the list as its parent, so the list takes and owns it.
        new QTreeWidgetItem(&lista, linha);
    }
    platform::ui::setColumnWidths(lista, {1200, 600, 2300, 1300, 600, 600, 1200, 600, 600, 1200});
}

}  // namespace kormov
