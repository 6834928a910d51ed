#pragma once

#include "kormov/common/Mensagens.h"

#include <QString>

namespace kormov {

// The title of the program's own message boxes, the one every window uses.
inline const QString& kTituloMensagem = kTituloPrograma;

// The frame's caption and the version shown on the splash and the placeholder.
inline const QString kTituloFrame = QStringLiteral("KORMOV 6.4");
inline const QString kVersao = QStringLiteral("Versão 6.4");

// The help-desk notice of the splash.
inline const QString kAvisoHelpKor = QStringLiteral(
    "Para sugestões, dúvidas na instalação e execução, entrar em contato o nosso Departamento de "
    "Informática - HelpKor. Telefone: 0800-3141500.");

}  // namespace kormov
