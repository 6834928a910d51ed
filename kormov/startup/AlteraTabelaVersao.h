#pragma once

#include "kormov/startup/AtualizaTabelaV60.h"

#include <QString>

namespace kormov {

struct Contexto;

// Brings a database of an older version to the program's schema: tells the
// user, offers a backup copy, asks for permission, then runs every step the
// stored version needs and stamps the new version, all in one transaction.
// `versao` is the version stored when the program started (the steps are
// chosen by it alone). True once the upgrade is committed; false when the
// program is to end (the user declined, or a step failed: the transaction was
// rolled back and the error shown), after platform::shell::endProgram.
bool Altera_Tabela_Versao(Contexto& contexto, const QString& versao, const EscreveEtapa& etapa);

// The steps and the stamp, without questions: begins, runs, commits. Raises
// (after rolling back) when a statement fails.
void executaCadeiaVersao(Contexto& contexto, const QString& versao, const EscreveEtapa& etapa);

// The 6.0.2 fix-up: coverage 27 becomes the main coverage of the plans of
// type "CN".
void Atualiza_Tabela_v602(Contexto& contexto, const EscreveEtapa& etapa);

// Whether a stored version is one this program can bring to its own: not
// empty and not after the program's version (a newer program's file).
bool versaoConvertivel(const QString& versao);

}  // namespace kormov
