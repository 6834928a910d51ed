/*
 * Sets each listed column to the largest of its contents, its heading's size hint and the given
 * twips width; widths beyond the list's column count are ignored, and unlisted columns keep
 * theirs.
 */
#include "kormov/exchange/LarguraColunas.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace kormov {

void larguraColunas(QTreeWidget& lista, std::initializer_list<int> largurasTwips) {
    int coluna = 0;
    for (const int largura : largurasTwips) {
        if (coluna >= lista.columnCount()) {
            break;
        }
        lista.resizeColumnToContents(coluna);
        const int conteudo =
            std::max(lista.columnWidth(coluna), lista.header()->sectionSizeHint(coluna));
        lista.setColumnWidth(coluna, std::max(conteudo, platform::ui::twips(largura)));
        ++coluna;
    }
}

}  // namespace kormov
