#pragma once

#include "kormov/database/Esquema64.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace kormov {

// The engine changes a table only by adding columns at its end: a column that
// goes, a type or a NOT NULL that changes, or a new primary key means building
// the table again. These do it inside the caller's transaction, so a failure
// leaves nothing half-done once the caller rolls back.

// The table as the file declares it now (column order, types, NOT NULL, key).
TabelaEsquema estruturaAtual(platform::db::Connection& conexao, const QString& tabela);

// The 6.4 definition of one column, or null when the column is not part of
// that schema.
const ColunaEsquema* colunaEsquema64(const QString& tabela, const QString& coluna);

// The table built again as `destino` declares it, keeping its rows: every
// column of `destino` is copied from the column of the same name, which must
// exist. Raises (and changes nothing once rolled back) when a row does not
// fit the new declaration.
void recriaTabela(platform::db::Connection& conexao, const TabelaEsquema& destino);

// The table built again without `removidas` (each must exist) and with the
// 6.4 declaration of the columns it keeps; `chave` replaces the primary key
// when given (an empty list with `trocaChave` drops it).
void recriaTabela(platform::db::Connection& conexao, const QString& tabela,
                  const QStringList& removidas);
void trocaChave(platform::db::Connection& conexao, const QString& tabela, const QStringList& chave);

// "ALTER TABLE tabela ADD COLUMN coluna tipo": the column is declared as the
// 6.4 schema declares it (its type word; `tipo` only for a column that schema
// no longer has). A NOT NULL column cannot be added to a table holding rows:
// it comes in without the constraint, which conformaEsquema64 puts on once
// the caller has filled it.
void adicionaColuna(platform::db::Connection& conexao, const QString& tabela, const QString& coluna,
                    const QString& tipo);

// Every table of version 6.4 declared exactly as a new database declares it:
// tables whose columns differ only in order, type, NOT NULL or key are built
// again. A table or column missing or left over raises: such a file is not
// at version 6.4 and must not be stamped so. The indexes of 6.4 are made
// where missing.
void conformaEsquema64(platform::db::Connection& conexao);

}  // namespace kormov
