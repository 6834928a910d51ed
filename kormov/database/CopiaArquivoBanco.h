#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

namespace kormov {

// Called after each slice of pages copied with the pages done and the total;
// false stops the copy (the user's "Cancelar").
using ProgressoCopia = std::function<bool(int feitas, int total)>;

enum class ResultadoCopia { Copiado, Interrompido };

// Copies the database open on `origem` (while it stays open) into `destino`
// through the engine's online backup. The copy is written under a temporary
// name beside `destino`, checked to open with `senha`, and only then renamed
// over it: a copy that fails or is stopped leaves `destino` as it was.
// Raises platform::Error with the engine's or the system's text on failure.
ResultadoCopia copiaBancoAberto(platform::db::Connection& origem, const QString& destino,
                                const QString& senha, const ProgressoCopia& progresso = {});

// Compacts the database file `arquivo` (no connection may be open on it): a
// compacted copy is made at `temporario`, checked to open with `senha`, and
// renamed over `arquivo` only when complete. On failure or when stopped,
// `arquivo` is left untouched and `temporario` removed.
ResultadoCopia compactaArquivoBanco(const QString& arquivo, const QString& temporario,
                                    const QString& senha, const ProgressoCopia& progresso = {});

}  // namespace kormov
