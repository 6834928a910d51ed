#pragma once

#include "kormov/import/LayoutProprio.h"

#include <QString>

#include <vector>

namespace kormov {

// One row of the own layout as the import window lists it: the field, where
// it starts, its size, its type letter and what its literals or mask are.
struct LinhaLayoutProprio {
    QString Campo;
    QString Posicao;
    QString Tamanho;
    QString Tipo;
    QString Descricao;
};

// The masks a layout's codes name; empty where a code names none.
QString mascaraCPF(qint32 codigo);
QString mascaraSalario(qint32 codigo);
// `dataMovimento`: the movement date's row, which shows nothing for an
// unknown code where the other dates say "Formato inválido".
QString mascaraData(qint32 codigo, bool dataMovimento = false);

// The rows of the layout, in the order of a line's fields, each only when
// the layout carries its field.
std::vector<LinhaLayoutProprio> linhasLayoutProprio(const LayoutProprio& l);

// The sub-group's layout as the window lists it, read afresh. A layout with
// more coverage columns than a movement carries is refused (platform::Error)
// rather than shown as if it could be imported; no layout gives no rows.
std::vector<LinhaLayoutProprio> EXIBE_LAYOUT_PROPRIO(platform::db::Connection& banco,
                                                     const QString& codsbg);

}  // namespace kormov
