#pragma once

#include <QStringList>

#include <vector>

class QTreeWidget;

namespace kormov {

struct Contexto;

// The column headings of the pre-validation error list.
QStringList cabecalhosErrosPreValidacao();

// The rows of the error list: the current sub-group's pending movements
// marked "X" or "Y" by the last pre-validation, by movement code and name,
// each as the ten texts of its columns.
std::vector<QStringList> linhasErrosPreValidacao(Contexto& ctx);

// Lays the list out (ten columns with their widths) and fills it.
void CARREGA_LISTVIEW_CONTROLE(Contexto& ctx, QTreeWidget& ListView2);

}  // namespace kormov
