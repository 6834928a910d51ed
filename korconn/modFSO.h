#pragma once

// Text files of the library: single-byte Windows-1252 text, CR LF after every
// line.

#include <QString>

namespace korconn {

// Appends `linha` and CR LF to the file at `caminho`, creating it when missing.
void WriteLine(const QString& caminho, const QString& linha);

// Creates an empty text file at `caminho` (which does not exist yet).
void CreateFile(const QString& caminho);

}  // namespace korconn
