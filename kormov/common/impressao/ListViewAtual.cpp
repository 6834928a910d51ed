/*
 * Sets up report-style QTreeWidget lists and sizes their columns. formataLista places the list in
 * twips, makes it a flat, read-only, single-row-select list and gives it new headers.
 * ajustaColunas widens each column to its contents or its header, whichever is larger. The two
 * entry points at the end act on the list the context holds and raise error 91 when none is set.
 */
#include "kormov/common/impressao/ListViewAtual.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kormov {
namespace {

QTreeWidget& listaAtual(Contexto& contexto) {
    if (contexto.ListView_Atual.isNull()) {
        // The window that called did not hand over its list (or it is gone).
        throw platform::Error(91, QStringLiteral("Lista"),
                              QStringLiteral("Variável de objeto não definida"));
    }
    return *contexto.ListView_Atual;
}

}  // namespace

void formataLista(QTreeWidget& lista, int esquerda, int topo, int altura, int largura,
                  const QStringList& cabecalhos) {
    lista.setGeometry(platform::ui::twipsRect(esquerda, topo, largura, altura));
    lista.setFrameShape(QFrame::Box);
    lista.setFrameShadow(QFrame::Plain);
    lista.setRootIsDecorated(false);
    lista.setItemsExpandable(false);
    lista.setSelectionBehavior(QAbstractItemView::SelectRows);
    lista.setSelectionMode(QAbstractItemView::SingleSelection);
    // Grid lines between cells, as the report view draws them. Set once: a
    // list given its sheet again is polished anew and loses its window's font.
    const QString linhas = QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }");
    if (lista.styleSheet() != linhas) {
        lista.setStyleSheet(linhas);
    }
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clearing items and dropping every column matters because setHeaderLabels only ever adds
    // columns. Without it, a list reused with fewer headers would keep its old extra columns.
    lista.clear();
    lista.setColumnCount(0);
    lista.setHeaderLabels(cabecalhos);
    // Stretch stays off so that the widths set later hold; ajustaColunas turns it off again for
    // lists formatted elsewhere.
    lista.header()->setStretchLastSection(false);
    lista.header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lista.header()->setSectionResizeMode(QHeaderView::Interactive);
}

void ajustaColunas(QTreeWidget& lista, bool preencherUltima) {
    const int colunas = lista.columnCount();
    if (colunas == 0 || lista.headerItem() == nullptr) {
        return;
    }
    QHeaderView* cabecalho = lista.header();
    cabecalho->setStretchLastSection(false);
    int usada = 0;
    for (int i = 0; i < colunas; ++i) {
        // Sizing works on whatever rows the list holds at the time of the call.
        lista.resizeColumnToContents(i);
        // The header's hint is the floor, so a column of short values still shows its whole title.
        const int largura = std::max(lista.columnWidth(i), cabecalho->sectionSizeHint(i));
        lista.setColumnWidth(i, largura);
        // Only the columns before the last count toward the width already used.
        if (i < colunas - 1) {
            usada += largura;
        }
    }
    if (preencherUltima) {
        // Example: a viewport 600 wide with 450 used leaves 150. The last column grows to 150 only
        // when its fitted width is smaller, and it never shrinks.
        const int resto = lista.viewport()->width() - usada;
        if (resto > lista.columnWidth(colunas - 1)) {
            lista.setColumnWidth(colunas - 1, resto);
        }
    }
}

void Formata_ListView(Contexto& contexto, int Esquerda, int Topo, int Altura, int Largura,
                      const QStringList& Cabecalhos) {
    formataLista(listaAtual(contexto), Esquerda, Topo, Altura, Largura, Cabecalhos);
}

void Ajusta_Colunas_ListView(Contexto& contexto, bool Preencher_Ultima) {
    ajustaColunas(listaAtual(contexto), Preencher_Ultima);
}

}  // namespace kormov
