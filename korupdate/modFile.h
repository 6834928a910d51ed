#pragma once

#include <QString>

// The updater's file routines. The deletions report nothing: what cannot be
// deleted simply stays.
namespace korupdate::modFile {

void ExcluirArquivo(const QString& caminho);

// Copies `origem` to `destino` (which must not exist), flushed to the disk,
// and reads the copy back: true only when it holds exactly the bytes of
// `origem`. A failed copy leaves no `destino` behind.
bool CopiarArquivo(const QString& origem, const QString& destino);

// Deletes the files of the folder (with or without a trailing separator) and
// then the folder; sub-folders are not entered, so a folder holding one stays.
// A link in the folder's place is left alone: its target is not this
// program's to delete.
void ExcluirDiretorio(QString pasta);

// True when the path names a folder itself, not a link to one.
bool PastaComum(const QString& pasta);

}  // namespace korupdate::modFile
