#pragma once

#include "kormov/database/Esquema64.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// The versions an older installation may have left in its version record,
// with the first upgrade step each runs ("6.0.1" and the texts outside the
// lists run only the last step; "6.2" and "6.3" run none).
struct VersaoAntiga {
    const char* versao;
    int primeiroPasso;  // 1..14; 15 when no step runs
    bool soUltimo;      // only the last step, whatever primeiroPasso says
};
const std::vector<VersaoAntiga>& versoesAntigas();

// The suffixes of the coverages the per-column tables kept, with the reserve
// ones that were never used.
QStringList sufixosTaxas();  // MN IEA IPA IPD PRIT HO X1..X4 MA IP DMH DIT MAJ
QStringList sufixosVidas();  // MN MA IP DMH DIT MAJ

// The tables as an installation at `versao` declared them: the current schema
// with what each later step adds taken away, and before version 6.0 the
// per-column coverage layout (one column per coverage, the table COBERTURAS).
std::vector<kormov::TabelaEsquema> esquemaAntigo(const QString& versao);

// A new database file at `path`, keyed with `key`, at `versao`: its tables,
// the version record and (from 6.0 on) the coverage catalogue. Returned open.
platform::db::Connection criaBancoAntigo(const QString& path, const QString& key,
                                         const QString& versao);

// A row into `tabela` with the named columns (bound values).
void insere(platform::db::Connection& banco, const QString& tabela, const QStringList& colunas,
            const QVariantList& valores);

}  // namespace testsupport
