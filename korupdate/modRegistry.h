#pragma once

#include <QString>

// The updater's registry deletions; its writers are the library's
// (korconn/modRegistry.h). None reports a failure.
namespace korupdate::modRegistry {

void ApagarValor(const QString& raiz, const QString& subChave, const QString& nome);

// Deletes the Run entry "KorMovUPD", and with it the autostart entry that
// starts the updater at the next logon.
void ApagarExecucaoAutomatica();

}  // namespace korupdate::modRegistry
