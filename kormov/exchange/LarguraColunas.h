#pragma once

#include <initializer_list>

class QTreeWidget;

namespace kormov {

// Gives the list's columns their widths in twips, each widened to its
// heading and its widest cell, so that a date, an hour or a CPF is never cut.
// Fill the list first.
void larguraColunas(QTreeWidget& lista, std::initializer_list<int> largurasTwips);

}  // namespace kormov
