#pragma once

#include "kormov/database/CopiaArquivoBanco.h"

#include <QString>

#include <functional>

namespace kormov {

struct Contexto;

// Copies the database file of the program folder, while the program's
// connection stays open, to `nome` in the same folder, and tells the user how
// it went. The previous copy of that name is replaced only by a complete one.
// Without `progresso` a progress window with "Cancelar" shows the copy.
void Copia_Banco(Contexto& contexto, const QString& nome, const ProgressoCopia& progresso = {});

// Asks for confirmation, then compacts the database file: `descarregaMestre`
// unloads the main window, the connection is closed, the file compacted
// (the original stays unless the compacted copy is complete and opens), and
// the connection opened again. False when the user declined. A database that
// cannot be opened again ends the program.
bool Compacta_Banco(Contexto& contexto, const QString& pasta,
                    const std::function<void()>& descarregaMestre,
                    const ProgressoCopia& progresso = {});

}  // namespace kormov
