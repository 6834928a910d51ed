#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace importtest {

// Moves every row of a sub-group, in every table that names one, to another
// sub-group code: the policy number a test needs is the code's start.
inline void mudaCodigoSubgrupo(platform::db::Connection& banco, const QString& de,
                               const QString& para) {
    auto tabelas =
        banco.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (; !tabelas.atEnd(); tabelas.moveNext()) {
        const QString tabela = tabelas.value(0).toString();
        // The names come from the schema itself, not from any input.
        auto colunas = banco.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela));
        for (; !colunas.atEnd(); colunas.moveNext()) {
            const QString coluna = colunas.value(1).toString();
            if (coluna.endsWith(QLatin1String("CODSBG"))) {
                banco.execute(
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(tabela, coluna),
                    {para, de});
            }
        }
    }
}

}  // namespace importtest
