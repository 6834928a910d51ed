// The databases of the benchmarks that set an import or a transfer beside the
// bare engine: the sub-group's plan both sides start from, and the engine's
// prepared statements.
#pragma once

#include "platform/db/Connection.h"

#include <sqlcipher/sqlite3.h>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>

namespace bench {

// Plan 1 of a sub-group: main coverage 930/19 at 100%, principal and
// obligatory, and a scale of 10.000 to 400.000.
struct PlanoUm {
    QString cobertura;        // PLA_TIPO_COBERT
    int tpconj = 0;           // PLA_TPCONJ
    int multsal = 0;          // ESC_MULTSAL
    QVariant inicioVigencia;  // SBG_INICVIG ("yyyy/MM/dd"); none when null
};

// The sub-group's PARAMETRO row (branch 930, not locked) and its plan 1.
inline void insereGrupoComPlanoUm(platform::db::Connection& c, const QString& codigo,
                                  const PlanoUm& p) {
    c.execute(QStringLiteral("INSERT INTO PARAMETRO (SBG_CODSBG, SBG_RAMO, SBG_BLOQ, SBG_INICVIG) "
                             "VALUES (?, 930, 0, ?)"),
              {codigo, p.inicioVigencia});
    c.execute(QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, "
                             "PLA_TIPO_COBERT, PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, "
                             "PLA_IDADE_MAX, PLA_IDADE_IMPL, PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, "
                             "PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO) "
                             "VALUES (?, 1, 'MS', ?, ?, 2, 18, 65, 0, 0, 0, 0, 0, 'A')"),
              {codigo, p.cobertura, p.tpconj});
    c.execute(QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, "
                             "COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, "
                             "COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG) "
                             "VALUES (?, 0, 0, 1, 1, 930, 19, 100, 'S', 'S')"),
              {codigo});
    c.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_MULTSAL, "
                             "ESC_CAPMIN, ESC_CAPMAX) VALUES (?, 1, ?, 10000, 400000)"),
              {codigo, p.multsal});
}

// A prepared statement of the bare engine; a failure ends the run with the
// engine's message.
struct Comando {
    sqlite3_stmt* s = nullptr;
    Comando(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            std::abort();
        }
    }
    ~Comando() { sqlite3_finalize(s); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
};

// A statement that returns no row, made ready for its next binding; a
// failure ends the run with the engine's message.
inline void passo(sqlite3* db, sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    sqlite3_reset(s);
}

}  // namespace bench
