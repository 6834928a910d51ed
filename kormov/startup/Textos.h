#pragma once

#include "kormov/common/Mensagens.h"

#include <QString>

namespace kormov {

// The frame's caption and the version shown on the splash and the placeholder.
inline const QString kTituloFrame = QStringLiteral("KORMOV 6.4");
inline const QString kVersao = QStringLiteral("Versão 6.4");

}  // namespace kormov
