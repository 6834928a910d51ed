/*
 * Widens grid and list columns to fit what they show. For a table, each visible column needs the
 * larger of two widths: its header section's size from the style, and each non-empty cell's text
 * advance plus focus margins. The column grows only when that need exceeds its current width. For
 * a tree, each twips minimum is converted to pixels and raised to the column's contents or header
 * hint.
 */
#include "platform/ui/GridColumns.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace platform::ui {
namespace {

// The font's advance and the item's text layout round a pixel or two apart,
// and the grid line takes the cell's last pixel column.
constexpr int kRounding = 4;

int headerWidth(const QTableWidget& grid, int column) {
    const QHeaderView* header = grid.horizontalHeader();
    const QTableWidgetItem* item = grid.horizontalHeaderItem(column);
    // A missing or blank header asks for no width, so the cells alone decide.
    if (item == nullptr || item->text().trimmed().isEmpty()) {
        return 0;
    }
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.text = item->text();
    option.fontMetrics =
        QFontMetrics(item->data(Qt::FontRole).isValid() ? item->font() : header->font());
    return header->style()
               ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
               .width() +
           kRounding;
}

}  // namespace

void widenColumnsToContents(QTableWidget& grid) {
    // With a focus frame margin of 2, margins come to 2 × (2 + 1) + 4 = 10 pixels, added to each
    // cell's text width.
    const int margins =
        2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) +
        kRounding;
    const QFontMetrics metrics = grid.fontMetrics();
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (grid.isColumnHidden(column)) {
            continue;
        }
        int needed = headerWidth(grid, column);
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QTableWidgetItem* cell = grid.item(row, column);
            if (cell != nullptr && !cell->text().isEmpty()) {
                const QFontMetrics own =
                    cell->data(Qt::FontRole).isValid() ? QFontMetrics(cell->font()) : metrics;
                needed = std::max(needed, own.horizontalAdvance(cell->text()) + margins);
            }
        }
        if (needed > grid.columnWidth(column)) {
            grid.setColumnWidth(column, needed);
        }
    }
}

void setColumnWidths(QTreeWidget& list, std::initializer_list<int> minimumTwips) {
    int column = 0;
    for (const int twipsWide : minimumTwips) {
        // Minimums beyond the column count are ignored. Columns past the last minimum keep their
        // width.
        if (column >= list.columnCount()) {
            break;
        }
        list.resizeColumnToContents(column);
        const int contents =
            std::max(list.columnWidth(column), list.header()->sectionSizeHint(column));
        list.setColumnWidth(column, std::max(contents, twips(twipsWide)));
        ++column;
    }
}

}  // namespace platform::ui
