#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kormov {

// The schema version this program works on; the FLAG row of a current
// database holds it.
inline const QString kVersaoEsquema = QStringLiteral("6.4");

// One column as the database declares it. Types are the SQL words the file
// carries: TEXT(n) for text (COLLATE NOCASE: codes and names the program
// looks up match whatever their case), INTEGER
// for long, SMALLINT for int, TINYINT for byte, DOUBLE for double and the
// general number, DATE for dates held as 'YYYY/MM/DD' text.
struct ColunaEsquema {
    QString nome;
    QString tipo;
    bool naoNulo = false;
};

struct TabelaEsquema {
    QString nome;
    std::vector<ColunaEsquema> colunas;
    // Named primary key; empty name when the table declares none.
    QString nomeChave;
    QStringList chave;
};

// The 22 tables of the local database at version 6.4, in creation order.
const std::vector<TabelaEsquema>& esquema64();

// The CREATE TABLE statement of one table.
QString comandoCriacao(const TabelaEsquema& tabela);

// Creates every table of version 6.4 with its catalogue rows (the FLAG row
// and the coverage catalogue) on an empty database, in one transaction;
// `aoPasso` (when set) runs after each table.
void criaEsquema64(platform::db::Connection& conexao, const std::function<void()>& aoPasso = {});

// The indexes of the tables the program looks people up in by their row key
// (the pending movements are read and written one person at a time). Adds
// those missing; safe to run on any database that has the tables.
void garanteIndices(platform::db::Connection& conexao);

// A new database file at `path`, encrypted with `key`, holding the 6.4
// schema; returned open. Raises when the file exists or cannot be written.
platform::db::Connection criaBancoNovo(const QString& path, const QString& key,
                                       const std::function<void()>& aoPasso = {});

}  // namespace kormov
