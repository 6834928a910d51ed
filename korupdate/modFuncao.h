#pragma once

// The updater's path and window routines: the library's, raised again under
// the updater's own source.

#include <QString>

#include <functional>

class QWidget;

namespace korupdate {

inline const QString RotuloGeral = QStringLiteral("Módulo Geral - ");

// Runs `corpo`; a failure is raised again with its number and description
// and the source `rotulo` + `titulo`. The mouse pointer is left as it is.
void ComOrigem(const QString& rotulo, const QString& titulo, const std::function<void()>& corpo);

// Stores the program folder (KORMOV_PASTA, as the autostart entry passes it,
// else the installation's folder) with a trailing separator; every path of
// the updater is built on it.
void SetarAppPath();

// The program folder stored by SetarAppPath.
const QString& CaminhoAplicacao();

// The part of `caminho` after its last separator (the whole text without one).
QString RetirarArquivoDoPath(const QString& caminho);

void CentralizarFormulario(QWidget& janela, const QString& eixos);

}  // namespace korupdate
