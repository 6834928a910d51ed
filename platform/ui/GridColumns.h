#pragma once

class QTableWidget;

namespace platform::ui {

// Widens each column of a filled grid that is narrower than its header or
// its widest cell, so that no key datum shows cut with an ellipsis; wider
// columns keep their width.
void widenColumnsToContents(QTableWidget& grid);

}  // namespace platform::ui
