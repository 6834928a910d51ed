#pragma once

#include "platform/errors/Error.h"

#include <QString>
#include <QStringList>

// The updater's entry routine and its general routines: folder listing, the
// error report, the success box and the final clean-up.
namespace korupdate::modGeral {

inline const QString TituloEmpresa = QStringLiteral("Vantora S/A");

// Runs one update of the installation: the program's exit status, 0 after a
// complete update.
int Main();

// The entries of `pasta` matching `padrao` ('*', '?', "*.*" every name),
// bare names in the order the file system gives them, into `lista` (element
// 0 empty, matches from 1); true when there is at least one. A failure is
// raised again from "Módulo Geral - Listar Arquivos".
bool ListarArquivos(const QString& pasta, const QString& padrao, QStringList& lista);

// The text of the error report box.
QString TextoDoErro(const platform::Error& erro);
// Shows the error report box.
void TratarErro(const platform::Error& erro);

// Shows the success box of the operation `operacao`.
void MensagemDeSucesso(const QString& operacao);

// Deletes the update folder `pasta` with its files; nothing it meets stops it.
void Finalizar(const QString& pasta);

}  // namespace korupdate::modGeral
