/*
 * Tests Formata_ListView and Ajusta_Colunas_ListView, which act on the tree widget held in
 * Contexto::ListView_Atual. Formata_ListView replaces the columns with the given headers, removes
 * every item and places the widget from twips coordinates. Ajusta_Colunas_ListView sizes columns
 * to their content, and with true also stretches them to fill the viewport exactly. ListView_Atual
 * becomes null when its widget is destroyed, after which both functions raise platform::Error.
 */
#include "kormov/common/impressao/ListViewAtual.h"
#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTreeWidget>

#include <memory>

namespace {

using kormov::Ajusta_Colunas_ListView;
using kormov::Contexto;
using kormov::Formata_ListView;

QStringList cabecalhos(const QTreeWidget& lista) {
    QStringList textos;
    for (int i = 0; i < lista.columnCount(); ++i) {
        textos << lista.headerItem()->text(i);
    }
    return textos;
}

TEST(ListViewAtual, FormataDeixaSoAsColunasNovasESemItens) {
    Contexto contexto;
    QTreeWidget lista;
    lista.setHeaderLabels(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    // An existing item, so the test can show that formatting removes it.
    new QTreeWidgetItem(&lista, {QStringLiteral("1"), QStringLiteral("2")});
    contexto.ListView_Atual = &lista;

    const QStringList novos = {QStringLiteral("Data"), QStringLiteral("Hora"),
                               QStringLiteral("Situação")};
    Formata_ListView(contexto, 150, 300, 3000, 4500, novos);

    EXPECT_EQ(cabecalhos(lista), novos);
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    // At 15 twips per pixel, 150 and 300 give x 10 and y 20, the third argument 3000 gives height
    // 200 and the fourth 4500 gives width 300.
    EXPECT_EQ(lista.geometry(), QRect(10, 20, 300, 200));
    // Twips convert to the nearest pixel, as the windows around the list do.
    Formata_ListView(contexto, 100, 5600, 2995, 4508, novos);
    // 100/15 = 6.67 → 7, 5600/15 = 373.3 → 373, 2995/15 = 199.7 → 200, 4508/15 = 300.5 → 301.
    EXPECT_EQ(lista.geometry(), QRect(7, 373, 301, 200));
    EXPECT_EQ(lista.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(lista.rootIsDecorated());
}

TEST(ListViewAtual, AjustaColunasAoConteudo) {
    Contexto contexto;
    QTreeWidget lista;
    lista.resize(600, 200);
    contexto.ListView_Atual = &lista;
    Formata_ListView(contexto, 0, 0, 3000, 9000, {QStringLiteral("Nº"), QStringLiteral("Nome")});
    new QTreeWidgetItem(&lista, {QStringLiteral("1"), QStringLiteral("X")});
    new QTreeWidgetItem(&lista, {QStringLiteral("12345678901234567890"), QStringLiteral("Y")});

    Ajusta_Colunas_ListView(contexto, false);
    const QFontMetrics metricas(lista.font());
    EXPECT_GE(lista.columnWidth(0),
              metricas.horizontalAdvance(QStringLiteral("12345678901234567890")));
    EXPECT_EQ(lista.columnCount(), 2);  // no helper column left behind
    const int soConteudo = lista.columnWidth(1);
    // Sized to content alone, the two columns stay narrower than the 600-pixel-wide widget's
    // viewport.
    EXPECT_LT(lista.columnWidth(0) + soConteudo, lista.viewport()->width());

    Ajusta_Colunas_ListView(contexto, true);
    // With true the columns grow until they fill the viewport to the pixel.
    EXPECT_EQ(lista.columnWidth(0) + lista.columnWidth(1), lista.viewport()->width());
}

TEST(ListViewAtual, ListaSemColunasFicaComoEsta) {
    Contexto contexto;
    QTreeWidget lista;
    // A list with no columns at all must be left with none.
    lista.setColumnCount(0);
    contexto.ListView_Atual = &lista;
    Ajusta_Colunas_ListView(contexto, true);
    EXPECT_EQ(lista.columnCount(), 0);
}

TEST(ListViewAtual, ContextoNaoFicaPendenteQuandoAJanelaFecha) {
    Contexto contexto;
    auto lista = std::make_unique<QTreeWidget>();
    contexto.ListView_Atual = lista.get();
    // Destroying the widget must clear the context's pointer to it.
    lista.reset();
    EXPECT_TRUE(contexto.ListView_Atual.isNull());
    EXPECT_THROW(Formata_ListView(contexto, 0, 0, 10, 10, {QStringLiteral("A")}), platform::Error);
    EXPECT_THROW(Ajusta_Colunas_ListView(contexto, true), platform::Error);
}

}  // namespace
