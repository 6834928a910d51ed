#pragma once

#include <initializer_list>

class QTableWidget;
class QTreeWidget;

namespace platform::ui {

// Widens each column of a filled grid that is narrower than its header or
// its widest cell, so that no key datum shows cut with an ellipsis; wider
// columns keep their width.
void widenColumnsToContents(QTableWidget& grid);

// Gives a filled list's columns their widths in twips, each widened to its
// heading and its widest cell, so that a date, an hour or a CPF is never cut.
void setColumnWidths(QTreeWidget& list, std::initializer_list<int> minimumTwips);

}  // namespace platform::ui
