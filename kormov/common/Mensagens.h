#pragma once

#include <QString>

namespace kormov {

// Title of the program's own message boxes.
inline const QString kTituloPrograma =
    QStringLiteral("Vantora - Movimentação Eletrônica de Segurados");

}  // namespace kormov
