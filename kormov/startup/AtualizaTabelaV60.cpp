/*
 * Converts a database from the wide per-coverage column layout to per-coverage tables, one row per
 * branch and coverage, in eleven stages reported through an optional callback. Stage 1 creates and
 * seeds the new tables. Stages 2 to 8 copy the old wide tables into them: VIDAS and MOVIMENTO with
 * one INSERT ... SELECT each, helped by two SQL functions registered only for that statement, and
 * the others row by row in rowid slices. Stages 9 to 11 fill new columns, hand the copied columns
 * to recriaTabela, drop COBERTURAS and move branch-817 rows to 825 where the subgroup's branch is
 * 825. The function opens no transaction of its own, and any exception from a step propagates to
 * the caller.
 */
#include "kormov/startup/AtualizaTabelaV60.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/regras/AjustaFlagsCoberturas.h"
#include "kormov/database/RecriaTabela.h"

#include <sqlcipher/sqlite3.h>
#include <QApplication>

namespace kormov {
namespace {

using platform::db::Connection;
using platform::db::Recordset;

// The pair each old coverage suffix stands for. The branch-817 pairs are
// written as 817 here; the sub-groups of branch 825 get theirs moved in the
// last stage.
struct Par {
    const char* sufixo;
    int ramo;
    int cobertura;
};

// Eleven pairs: six under branch 930 and five under 817. A coverage number alone is ambiguous,
// because 27 and 35 appear under both branches, so rows always carry the (ramo, cobertura) pair.
constexpr Par kPares[] = {
    {"MN", 930, 19},   {"IEA", 930, 27}, {"IPA", 930, 35}, {"IPD", 930, 43},
    {"PRIT", 930, 56}, {"HO", 930, 57},  {"MA", 817, 27},  {"IP", 817, 35},
    {"DMH", 817, 51},  {"MAJ", 817, 54}, {"DIT", 817, 55},
};

// Linear search by exact suffix text. For example, "DMH" gives 817/51.
const Par& par(const char* sufixo) {
    for (const auto& p : kPares) {
        if (qstrcmp(p.sufixo, sufixo) == 0) {
            return p;
        }
    }
    // Reached for any suffix not in kPares, such as the X1 to X4 names used only in stage 10. The
    // lookup is done only inside the copies, so a wrong suffix list aborts the upgrade instead of
    // writing a row without a pair.
    throw std::logic_error("coverage suffix without a pair");
}

using Sufixos = std::initializer_list<const char*>;

// Indexed by stage number minus one through mostra, so it needs one entry per stage in the order
// Atualiza_Tabela_v60 calls them.
const QString kEtapas[] = {
    QStringLiteral("Etapa 1 - Criando novas tabelas"),
    QStringLiteral("Etapa 2 - Atualizando Tabela de Vidas"),
    QStringLiteral("Etapa 3 - Atualizando Tabela de Taxas"),
    QStringLiteral("Etapa 4 - Atualizando Tabela de Totais"),
    QStringLiteral("Etapa 5 - Atualizando Tabela de Coberturas"),
    QStringLiteral("Etapa 6 - Atualizando Tabela de Movimento"),
    QStringLiteral("Etapa 7 - Atualizando Tabela de Layout"),
    QStringLiteral("Etapa 8 - Atualizando Tabela de Planos"),
    QStringLiteral("Etapa 9 - Atualizando Demais Tabelas"),
    QStringLiteral("Etapa 10 - Atualizando Campos desativados"),
    QStringLiteral("Etapa 11 - Ajuste nos Ramos"),
};

// A number other than zero; zero and an empty column both fail.
bool naoZero(const QVariant& v) {
    // A text value that is not numeric converts to 0.0 and so also counts as zero.
    return !v.isNull() && v.toDouble() != 0.0;
}

// A value the new table requires, left empty in the old row beside a
// selected coverage, goes in as zero rather than failing the whole upgrade.
QVariant ouZero(const QVariant& v) {
    return v.isNull() ? QVariant(0) : v;
}

// Builds one placeholder per column, in the same order as the columns. For example, ("T", {"A",
// "B"}) gives "INSERT INTO T (A, B) VALUES (?, ?)".
QString insercao(const char* tabela, std::initializer_list<const char*> colunas) {
    QStringList nomes;
    QStringList marcas;
    for (const char* c : colunas) {
        nomes << QString::fromLatin1(c);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(tabela), nomes.join(QStringLiteral(", ")),
             marcas.join(QStringLiteral(", ")));
}

// Each Insere_ helper builds its statement once, on first call, and binds values by position. The
// caller's list must therefore follow the column order: here the seven TAXAS ids, then branch,
// coverage and rate, ten values in all.
void Insere_Taxas_Cob(Connection& c, const QVariantList& valores) {
    static const QString sql =
        insercao("TAXAS_COB", {"TX_COB_CODSBG", "TX_COB_FATURA", "TX_COB_REFATURA", "TX_COB_PLANO",
                               "TX_COB_TIPO", "TX_COB_IDADE_DE", "TX_COB_IDADE_ATE", "TX_COB_RAMO",
                               "TX_COB_COD", "TX_COB_TAXA"});
    c.execute(sql, valores);
}

// Four TOTALIZADOR ids, then branch, coverage and capital: seven values.
void Insere_Totaliz_Cob(Connection& c, const QVariantList& valores) {
    static const QString sql =
        insercao("TOTALIZ_COB", {"TOT_COB_CODSBG", "TOT_COB_FATURA", "TOT_COB_REFAT",
                                 "TOT_COB_TPMOV", "TOT_COB_RAMO", "TOT_COB_COD", "TOT_COB_CAP"});
    c.execute(sql, valores);
}

// Five COBERTURAS ids, branch, coverage and percentage, then the two flag values that copiaMedida
// receives as `finais`.
void Insere_Plano_Cobertura(Connection& c, const QVariantList& valores) {
    static const QString sql =
        insercao("PLANO_COBERTURA",
                 {"COB_CODSBG", "COB_FATURA", "COB_REFATURA", "COB_PLANO", "COB_TIPO",
                  "COB_COD_RAMO", "COB_COD_COB", "COB_PERCCOB", "COB_FLG_PRINC", "COB_FLG_OBRIG"});
    c.execute(sql, valores);
}

// The subgroup, branch and coverage, then the four layout measures in the order copiaLayout reads
// them.
void Insere_Layout_Cob(Connection& c, const QVariantList& valores) {
    static const QString sql = insercao(
        "LAYOUT_COB", {"LAY_COB_CODSBG", "LAY_COB_RAMO", "LAY_COB_COD", "LAY_COB_POS_VALOR",
                       "LAY_COB_TAM_VALOR", "LAY_COB_DEC_VALOR", "LAY_COB_FOR_VALOR"});
    c.execute(sql, valores);
}

// Callers pass six values, ending with the maximum. The minimum column is always written as 0
// here.
void Insere_Plano_Limite_Cob(Connection& c, const QVariantList& valores) {
    static const QString sql =
        insercao("PLANO_LIMITE_COB", {"PLL_CODSBG", "PLL_PLANO", "PLL_TIPO_DEP", "PLL_COD_RAMO",
                                      "PLL_COD_COB", "PLL_LIMITE_CAP_MAX", "PLL_LIMITE_CAP_MIN"});
    QVariantList comMinimo = valores;
    comMinimo << 0;
    c.execute(sql, comMinimo);
}

// Every row of an old table, once, in slices so that a table of many
// thousand lives is never held whole in memory.
template <class PorLinha>
void percorre(Connection& c, const QString& tabela, const QStringList& colunas, PorLinha porLinha) {
    // Keyset paging: each query resumes after the last rowid seen, so the slice size bounds memory
    // without OFFSET scans. Rows are only ever inserted into other tables, so the source's rowids
    // stay put while it pages.
    constexpr int kFatia = 2000;
    const QString sql =
        QStringLiteral(
            "SELECT rowid AS KORMOV_LINHA, %1 FROM %2 WHERE rowid > ? ORDER BY rowid "
            "LIMIT %3")
            .arg(colunas.join(QStringLiteral(", ")), tabela)
            .arg(kFatia);
    // The smallest 64-bit value, below any rowid, so the first slice starts at the table's first
    // row.
    qint64 ultima = std::numeric_limits<qint64>::min();
    for (;;) {
        Recordset rs = c.query(sql, {ultima});
        // A short slice does not end the loop. It stops only on the empty query that follows the
        // last row.
        if (rs.empty()) {
            return;
        }
        for (; !rs.atEnd(); rs.moveNext()) {
            porLinha(rs);
            // Column 0 is the KORMOV_LINHA alias selected first. It is read after the callback, so
            // a callback that throws ends the walk on that row.
            ultima = rs.value(0).toLongLong();
        }
    }
}

// For example, ("TX_TAXA_", {"MN", "IEA"}) gives TX_TAXA_MN, TX_TAXA_IEA.
QStringList comSufixos(const QString& prefixo, Sufixos sufixos) {
    QStringList r;
    for (const char* s : sufixos) {
        r << prefixo + QString::fromLatin1(s);
    }
    return r;
}

QStringList identidade(std::initializer_list<const char*> colunas) {
    QStringList r;
    for (const char* c : colunas) {
        r << QString::fromLatin1(c);
    }
    return r;
}

// Reads by column name, in the order of `colunas`, so the result lines up with an Insere_ helper's
// id columns.
QVariantList valoresDe(const Recordset& rs, const QStringList& colunas) {
    QVariantList r;
    for (const QString& c : colunas) {
        r << rs.value(c);
    }
    return r;
}

// Stage 1: the eight per-coverage tables, declared as the program's schema
// declares them, with the columns they had when they were introduced.
void criaTabelas(Connection& c) {
    // Column lists repeat the names the copies and the Insere_ helpers bind. Each name must exist
    // in esquema64 under its table, since colunaEsquema64's result is dereferenced.
    const struct {
        const char* tabela;
        std::initializer_list<const char*> colunas;
    } novas[] = {
        {"PLANO_LIMITE_COB",
         {"PLL_CODSBG", "PLL_PLANO", "PLL_TIPO_DEP", "PLL_COD_RAMO", "PLL_COD_COB",
          "PLL_LIMITE_CAP_MIN", "PLL_LIMITE_CAP_MAX"}},
        {"TAXAS_COB",
         {"TX_COB_CODSBG", "TX_COB_FATURA", "TX_COB_REFATURA", "TX_COB_PLANO", "TX_COB_TIPO",
          "TX_COB_IDADE_DE", "TX_COB_IDADE_ATE", "TX_COB_RAMO", "TX_COB_COD", "TX_COB_TAXA"}},
        {"TOTALIZ_COB",
         {"TOT_COB_CODSBG", "TOT_COB_FATURA", "TOT_COB_REFAT", "TOT_COB_TPMOV", "TOT_COB_RAMO",
          "TOT_COB_COD", "TOT_COB_CAP"}},
        {"RAMO_COBERTURA", {"RC_COD_RAMO", "RC_COD_COB", "RC_DESCR"}},
        {"PLANO_COBERTURA",
         {"COB_CODSBG", "COB_FATURA", "COB_REFATURA", "COB_PLANO", "COB_TIPO", "COB_COD_RAMO",
          "COB_COD_COB", "COB_PERCCOB", "COB_FLG_PRINC", "COB_FLG_OBRIG"}},
        {"MOVIMENTO_COB",
         {"MOV_COB_CODSBG", "MOV_COB_CPF", "MOV_COB_TIPO", "MOV_COB_RAMO", "MOV_COB_COD",
          "MOV_COB_VALOR", "MOV_COB_VALANT"}},
        {"LAYOUT_COB",
         {"LAY_COB_CODSBG", "LAY_COB_RAMO", "LAY_COB_COD", "LAY_COB_POS_VALOR", "LAY_COB_TAM_VALOR",
          "LAY_COB_DEC_VALOR", "LAY_COB_FOR_VALOR"}},
        {"VIDAS_COB",
         {"VIDA_COB_CODSBG", "VIDA_COB_FATURA", "VIDA_COB_REFAT", "VIDA_COB_CERTIFIC",
          "VIDA_COB_TPMOV", "VIDA_COB_SEQ_MOV", "VIDA_COB_RAMO", "VIDA_COB_COD",
          "VIDA_COB_CAP_COBERT", "VIDA_COB_SINAL_CAP"}},
    };
    for (const auto& nova : novas) {
        const QString nome = QString::fromLatin1(nova.tabela);
        // The name, key name and key come from the schema entry; only the column list is narrowed.
        const auto definicao = std::find_if(esquema64().begin(), esquema64().end(),
                                            [&](const TabelaEsquema& t) { return t.nome == nome; });
        if (definicao == esquema64().end()) {
            throw std::logic_error("per-coverage table missing from the schema");
        }
        TabelaEsquema tabela{definicao->nome, {}, definicao->nomeChave, definicao->chave};
        for (const char* coluna : nova.colunas) {
            tabela.colunas.push_back(*colunaEsquema64(nome, QString::fromLatin1(coluna)));
        }
        c.execute(comandoCriacao(tabela));
        // Seeded with 11 pairs plus the 5 branch-817 coverages repeated under 825, 16 rows in all.
        // Each row's description is the old suffix.
        if (nome == u"RAMO_COBERTURA") {
            for (const auto& p : kPares) {
                c.execute(QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, RC_COD_COB, "
                                         "RC_DESCR) VALUES (?, ?, ?)"),
                          {p.ramo, p.cobertura, QString::fromLatin1(p.sufixo)});
            }
            // The branch-817 coverages exist a second time under branch 825.
            for (const auto& p : kPares) {
                if (p.ramo == 817) {
                    c.execute(QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, "
                                             "RC_COD_COB, RC_DESCR) VALUES (?, ?, ?)"),
                              {825, p.cobertura, QString::fromLatin1(p.sufixo)});
                }
            }
        }
    }
}

// The engine's side of the two large copies: a stored value as the
// program reads it (Recordset), and what the row-by-row copy asked of it.
QVariant comoLido(sqlite3_value* v) {
    // The mapping covers the five storage classes. NULL and any other type become an invalid
    // QVariant, which naoZero treats as not a number.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                     sqlite3_value_bytes(v));
        case SQLITE_BLOB: {
            const int n = sqlite3_value_bytes(v);
            // A zero-length blob becomes an empty QByteArray, without reading the blob pointer.
            return n == 0 ? QByteArray()
                          : QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), n);
        }
        default:
            return QVariant();
    }
}

// KORMOV_NAO_ZERO(x): 1 when the value is a number other than zero, as naoZero.
void sqlNaoZero(sqlite3_context* ctx, int, sqlite3_value** args) {
    sqlite3_result_int(ctx, naoZero(comoLido(args[0])) ? 1 : 0);
}

// KORMOV_TEXTO(x): the value as text, an empty one for none.
void sqlTexto(sqlite3_context* ctx, int, sqlite3_value** args) {
    const QVariant v = comoLido(args[0]);
    // NULL becomes '' in the copied sign column instead of NULL.
    const QByteArray t = v.isNull() ? QByteArray("") : v.toString().toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, because `t` is freed when this function
    // returns.
    sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// The two functions, known to the connection while the copies run.
class FuncoesCopia {
public:
    // Registration happens in the constructor, so the functions exist before the copy statement is
    // prepared. The object must outlive that statement's execution.
    explicit FuncoesCopia(Connection& c) : db_(c.handle()) {
        registra("KORMOV_NAO_ZERO", sqlNaoZero);
        registra("KORMOV_TEXTO", sqlTexto);
    }
    // Registering the same names with null function pointers removes them from the connection.
    ~FuncoesCopia() {
        for (const char* nome : {"KORMOV_NAO_ZERO", "KORMOV_TEXTO"}) {
            sqlite3_create_function_v2(db_, nome, 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
        }
    }
    // Not copyable, so only one object unregisters the functions.
    FuncoesCopia(const FuncoesCopia&) = delete;
    FuncoesCopia& operator=(const FuncoesCopia&) = delete;

private:
    void registra(const char* nome, void (*funcao)(sqlite3_context*, int, sqlite3_value**)) {
        // SQLITE_DETERMINISTIC declares that equal arguments give equal results, which both
        // functions satisfy since each depends only on its one argument.
        if (sqlite3_create_function_v2(db_, nome, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       funcao, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }
    sqlite3* db_;
};

// One row per coverage of every row of an old table, in the order the old
// rows and the coverages come (the order the row-by-row copy wrote them in):
// a set statement for each coverage, sorted back into that order.
// `valores(sufixo)` gives the expressions after the pair, `condicao(sufixo)`
// when an old row gets the coverage's row.
template <class Valores, class Condicao>
void copiaPorCobertura(Connection& c, const QString& origem, const QString& destino,
                       const QStringList& colunasDestino, const QStringList& id, Sufixos ordem,
                       Valores valores, Condicao condicao) {
    // Held to the end of the function, past the execute below.
    const FuncoesCopia funcoes(c);
    QStringList partes;
    // KORMOV_ORDEM is the suffix's position in `ordem`. Together with the rowid it restores
    // row-major, then coverage, order after UNION ALL.
    int k = 0;
    for (const char* s : ordem) {
        const QString sufixo = QString::fromLatin1(s);
        const Par& p = par(s);
        const QStringList expressoes =
            id + QStringList{QString::number(p.ramo), QString::number(p.cobertura)} +
            valores(sufixo);
        // Every branch of the UNION has the same aliases: KORMOV_LINHA, KORMOV_ORDEM, then
        // KORMOV_C0 onward.
        QStringList colunas{QStringLiteral("rowid AS KORMOV_LINHA"),
                            QStringLiteral("%1 AS KORMOV_ORDEM").arg(k++)};
        for (qsizetype i = 0; i < expressoes.size(); ++i) {
            colunas << QStringLiteral("%1 AS KORMOV_C%2").arg(expressoes[i]).arg(i);
        }
        // For VIDAS and "MA" (k = 1) this yields SELECT rowid AS KORMOV_LINHA, 1 AS KORMOV_ORDEM,
        // the six ids as C0 to C5, 817 AS KORMOV_C6, 27 AS KORMOV_C7, VIDA_CAP_COBERT_MA AS
        // KORMOV_C8, KORMOV_TEXTO(VIDA_SINAL_CAP_MA) AS KORMOV_C9, FROM VIDAS WHERE
        // KORMOV_NAO_ZERO(VIDA_CAP_COBERT_MA).
        partes << QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(colunas.join(QStringLiteral(", ")), origem, condicao(sufixo));
    }
    QStringList escolhidas;
    // Takes as many KORMOV_C columns as there are destination columns. Ids, pair and `valores`
    // must add up to that count in destination order, for example 6 + 2 + 2 = 10 for VIDAS_COB.
    for (qsizetype i = 0; i < colunasDestino.size(); ++i) {
        escolhidas << QStringLiteral("KORMOV_C%1").arg(i);
    }
    // A single statement for the whole table. A failing row fails all of it, raising from execute.
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) ORDER BY KORMOV_LINHA, "
                             "KORMOV_ORDEM")
                  .arg(destino, colunasDestino.join(QStringLiteral(", ")),
                       escolhidas.join(QStringLiteral(", ")),
                       partes.join(QStringLiteral(" UNION ALL "))));
}

// Six suffixes only: the other 930 coverages have no columns in VIDAS. A coverage row is written
// when the capital is a non-zero number.
void copiaVidas(Connection& c) {
    const QStringList id = identidade({"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_CERTIFIC",
                                       "VIDA_TPMOV", "VIDA_SEQ_MOV"});
    copiaPorCobertura(
        c, QStringLiteral("VIDAS"), QStringLiteral("VIDAS_COB"),
        identidade({"VIDA_COB_CODSBG", "VIDA_COB_FATURA", "VIDA_COB_REFAT", "VIDA_COB_CERTIFIC",
                    "VIDA_COB_TPMOV", "VIDA_COB_SEQ_MOV", "VIDA_COB_RAMO", "VIDA_COB_COD",
                    "VIDA_COB_CAP_COBERT", "VIDA_COB_SINAL_CAP"}),
        id, {"MN", "MA", "IP", "DMH", "MAJ", "DIT"},
        [](const QString& s) {
            // The capital is copied as stored, and the sign as text.
            return QStringList{QStringLiteral("VIDA_CAP_COBERT_") + s,
                               QStringLiteral("KORMOV_TEXTO(VIDA_SINAL_CAP_%1)").arg(s)};
        },
        [](const QString& s) {
            return QStringLiteral("KORMOV_NAO_ZERO(VIDA_CAP_COBERT_%1)").arg(s);
        });
}

// Stages 3 to 5: one measure per coverage, carried when not zero.
void copiaMedida(Connection& c, const QString& tabela, const QStringList& id,
                 const QString& prefixo, Sufixos ordem,
                 const std::function<void(Connection&, const QVariantList&)>& insere,
                 const QVariantList& finais = {}) {
    // A measure that is NULL, zero or non-numeric writes no row for that coverage. For example,
    // TX_TAXA_MN = 0.5 and TX_TAXA_IEA = 0 give one TAXAS_COB row, 930/19 with 0.5.
    const QStringList colunas = id + comSufixos(prefixo, ordem);
    percorre(c, tabela, colunas, [&](const Recordset& rs) {
        for (const char* s : ordem) {
            const QVariant medida = rs.value(prefixo + QString::fromLatin1(s));
            if (naoZero(medida)) {
                const Par& p = par(s);
                // Value order: ids, branch, coverage, measure, then `finais`, matching the Insere_
                // helper passed in.
                insere(c, valoresDe(rs, id) << p.ramo << p.cobertura << medida << finais);
            }
        }
    });
}

void copiaMovimento(Connection& c) {
    // Ids 3 + pair 2 + values 2 = 7 destination columns.
    copiaPorCobertura(
        c, QStringLiteral("MOVIMENTO"), QStringLiteral("MOVIMENTO_COB"),
        identidade({"MOV_COB_CODSBG", "MOV_COB_CPF", "MOV_COB_TIPO", "MOV_COB_RAMO", "MOV_COB_COD",
                    "MOV_COB_VALOR", "MOV_COB_VALANT"}),
        identidade({"MOV_CODSBG", "MOV_CPF", "MOV_TIPO"}), {"MA", "MN", "IP", "DMH", "DIT", "MAJ"},
        [](const QString& s) {
            // Both values go in as 0 when NULL, since a row may have only one of them set.
            return QStringList{QStringLiteral("IFNULL(MOV_VALOR_%1, 0)").arg(s),
                               QStringLiteral("IFNULL(MOV_VALANT_%1, 0)").arg(s)};
        },
        [](const QString& s) {
            // A movement row is kept when either the new or the previous value is non-zero.
            return QStringLiteral("KORMOV_NAO_ZERO(MOV_VALOR_%1) OR KORMOV_NAO_ZERO(MOV_VALANT_%1)")
                .arg(s);
        });
}

void copiaLayout(Connection& c) {
    // The same six suffixes as the LAYOUT columns passed to recriaTabela in stage 10.
    const Sufixos ordem = {"MN", "MA", "IP", "DMH", "DIT", "MAJ"};
    const QStringList medidas = {QStringLiteral("LAY_POS_VALOR_"), QStringLiteral("LAY_TAM_VALOR_"),
                                 QStringLiteral("LAY_DEC_VALOR_"),
                                 QStringLiteral("LAY_FOR_VALOR_")};
    QStringList colunas{QStringLiteral("LAY_CODSBG")};
    for (const QString& m : medidas) {
        colunas += comSufixos(m, ordem);
    }
    percorre(c, QStringLiteral("LAYOUT"), colunas, [&](const Recordset& rs) {
        for (const char* s : ordem) {
            QVariantList valores;
            bool algum = false;
            for (const QString& m : medidas) {
                const QVariant v = rs.value(m + QString::fromLatin1(s));
                // One non-zero measure is enough to write the coverage's layout. For example, POS
                // 10, TAM NULL, DEC 0, FOR NULL gives values 10, 0, 0, 0.
                algum = algum || naoZero(v);
                valores << ouZero(v);
            }
            if (algum) {
                const Par& p = par(s);
                Insere_Layout_Cob(
                    c, QVariantList{rs.value(QStringLiteral("LAY_CODSBG")), p.ramo, p.cobertura} +
                           valores);
            }
        }
    });
}

// For each plan: every non-zero branch-817 maximum is written with dependant type 1. When the
// plan's type is set and is not 1, those maxima are written again under that type, followed by the
// branch-930 dependants' capitals. For example, type 3 with PLA_CAPMAX_MA = 5000 gives (…, 1, 817,
// 27, 5000, 0) and (…, 3, 817, 27, 5000, 0).
void copiaLimites(Connection& c) {
    const Sufixos maximos = {"MA", "IP", "DMH", "MAJ", "DIT"};
    const Sufixos dependentes = {"MN", "IEA", "IPA", "IPD", "PRIT", "HO"};
    const QStringList colunas = identidade({"PLA_CODSBG", "PLA_PLANO", "PLA_TPDEPEND"}) +
                                comSufixos(QStringLiteral("PLA_CAPMAX_"), maximos) +
                                comSufixos(QStringLiteral("PLA_DEP_CAP_"), dependentes);
    percorre(c, QStringLiteral("PLANO"), colunas, [&](const Recordset& rs) {
        const QVariant codsbg = rs.value(QStringLiteral("PLA_CODSBG"));
        const QVariant plano = rs.value(QStringLiteral("PLA_PLANO"));
        const QVariant tipo = rs.value(QStringLiteral("PLA_TPDEPEND"));
        // An empty dependant type gives no dependants' limits.
        const bool dependentesTambem = !tipo.isNull() && tipo.toDouble() != 1.0;
        for (const char* s : maximos) {
            const QVariant maximo =
                rs.value(QStringLiteral("PLA_CAPMAX_") + QString::fromLatin1(s));
            if (naoZero(maximo)) {
                Insere_Plano_Limite_Cob(c, {codsbg, plano, 1, 817, par(s).cobertura, maximo});
            }
        }
        if (!dependentesTambem) {
            return;
        }
        // The same maxima as above, now under the plan's own dependant type.
        for (const char* s : maximos) {
            const QVariant maximo =
                rs.value(QStringLiteral("PLA_CAPMAX_") + QString::fromLatin1(s));
            if (naoZero(maximo)) {
                Insere_Plano_Limite_Cob(c, {codsbg, plano, tipo, 817, par(s).cobertura, maximo});
            }
        }
        // Only these six suffixes have pairs. The X1 to X4 dependants' columns named in stage 10
        // are never copied.
        for (const char* s : dependentes) {
            const QVariant maximo =
                rs.value(QStringLiteral("PLA_DEP_CAP_") + QString::fromLatin1(s));
            if (naoZero(maximo)) {
                Insere_Plano_Limite_Cob(c, {codsbg, plano, tipo, 930, par(s).cobertura, maximo});
            }
        }
    });
}

void demaisTabelas(Contexto& ctx) {
    Connection& c = ctx.Conexao_Banco;
    // New columns, each filled for every existing row just below.
    adicionaColuna(c, QStringLiteral("FATURA"), QStringLiteral("FAT_TP_CONTRIB"),
                   QStringLiteral("TEXT(1)"));
    adicionaColuna(c, QStringLiteral("FATURA"), QStringLiteral("FAT_CONTRIBUICAO"),
                   QStringLiteral("NUMBER"));
    adicionaColuna(c, QStringLiteral("PLANO"), QStringLiteral("PLA_IDC_COB_FILHO"),
                   QStringLiteral("TEXT(1)"));
    adicionaColuna(c, QStringLiteral("LAYOUT"), QStringLiteral("LAY_LIT_FILHOS"),
                   QStringLiteral("TEXT(10)"));
    c.execute(QStringLiteral("UPDATE FATURA SET FAT_TP_CONTRIB = ?, FAT_CONTRIBUICAO = ?"),
              {QStringLiteral("N"), 0});
    c.execute(QStringLiteral("UPDATE LAYOUT SET LAY_LIT_FILHOS = ?"), {QStringLiteral(" ")});
    // Every plan starts as "I". The next statement sets "A" on plans whose current conditions
    // (invoice and re-invoice 0) include a coverage row of type 3 in COBERTURAS.
    c.execute(QStringLiteral("UPDATE PLANO SET PLA_IDC_COB_FILHO = ?"), {QStringLiteral("I")});
    // A dependants' coverage among the plan's current conditions, whatever
    // its percentages.
    c.execute(QStringLiteral("UPDATE PLANO SET PLA_IDC_COB_FILHO = ? WHERE EXISTS (SELECT 1 FROM "
                             "COBERTURAS WHERE COBERTURAS.COB_CODSBG = PLANO.PLA_CODSBG AND "
                             "COBERTURAS.COB_PLANO = PLANO.PLA_PLANO AND COBERTURAS.COB_TIPO = 3 "
                             "AND COBERTURAS.COB_FATURA = 0 AND COBERTURAS.COB_REFATURA = 0)"),
              {QStringLiteral("A")});
    // Called after the plan indicator is set and after stage 5 filled PLANO_COBERTURA.
    Ajusta_Flags_Coberturas(ctx, QStringLiteral("0"));
}

// Runs only after every stage that reads the wide columns, and after stage 9's read of COBERTURAS.
void camposDesativados(Connection& c) {
    // Fifteen names, including X1 to X4, which have no pair and appear only here.
    const Sufixos quinze = {"MN", "IEA", "IPA", "IPD", "PRIT", "HO",  "X1", "X2",
                            "X3", "X4",  "MA",  "IP",  "DMH",  "DIT", "MAJ"};
    const Sufixos seis = {"MN", "MA", "IP", "DMH", "DIT", "MAJ"};
    recriaTabela(c, QStringLiteral("PLANO"),
                 comSufixos(QStringLiteral("PLA_CAPMAX_"), {"MA", "IP", "DMH", "MAJ", "DIT"}) +
                     comSufixos(QStringLiteral("PLA_DEP_CAP_"), quinze));
    recriaTabela(c, QStringLiteral("TAXAS"), comSufixos(QStringLiteral("TX_TAXA_"), quinze));
    recriaTabela(c, QStringLiteral("TOTALIZADOR"), comSufixos(QStringLiteral("TOT_CAP_"), quinze));
    recriaTabela(c, QStringLiteral("LAYOUT"),
                 comSufixos(QStringLiteral("LAY_POS_VALOR_"), seis) +
                     comSufixos(QStringLiteral("LAY_TAM_VALOR_"), seis) +
                     comSufixos(QStringLiteral("LAY_DEC_VALOR_"), seis) +
                     comSufixos(QStringLiteral("LAY_FOR_VALOR_"), seis));
    recriaTabela(c, QStringLiteral("MOVIMENTO"),
                 comSufixos(QStringLiteral("MOV_VALOR_"), seis) +
                     comSufixos(QStringLiteral("MOV_VALANT_"), seis));
    recriaTabela(c, QStringLiteral("VIDAS"),
                 comSufixos(QStringLiteral("VIDA_CAP_COBERT_"), seis) +
                     comSufixos(QStringLiteral("VIDA_SINAL_CAP_"), seis));
    // COBERTURAS was copied in stage 5 and read in stage 9, so nothing after this stage may use
    // it.
    c.execute(QStringLiteral("DROP TABLE COBERTURAS"));
}

void ajusteRamos(Connection& c) {
    Recordset subgrupos = c.query(QStringLiteral("SELECT SBG_CODSBG, SBG_RAMO FROM PARAMETRO"));
    for (; !subgrupos.atEnd(); subgrupos.moveNext()) {
        const QVariant ramo = subgrupos.value(QStringLiteral("SBG_RAMO"));
        // Compared as a number, so a stored 825 and the text "825" both match. NULL and any other
        // branch leave the subgroup's rows on 817.
        if (ramo.isNull() || ramo.toDouble() != 825.0) {
            continue;
        }
        const QVariant codsbg = subgrupos.value(QStringLiteral("SBG_CODSBG"));
        // Only the branch-817 rows of this subgroup move. VIDAS_COB, TAXAS_COB and TOTALIZ_COB
        // keep 817.
        c.execute(QStringLiteral("UPDATE MOVIMENTO_COB SET MOV_COB_RAMO = 825 WHERE MOV_COB_RAMO "
                                 "= 817 AND MOV_COB_CODSBG = ?"),
                  {codsbg});
        c.execute(QStringLiteral("UPDATE LAYOUT_COB SET LAY_COB_RAMO = 825 WHERE LAY_COB_RAMO = "
                                 "817 AND LAY_COB_CODSBG = ?"),
                  {codsbg});
        // For plan coverages, only the current conditions (invoice and re-invoice 0) move.
        c.execute(QStringLiteral("UPDATE PLANO_COBERTURA SET COB_COD_RAMO = 825 WHERE "
                                 "COB_COD_RAMO = 817 AND COB_CODSBG = ? AND COB_FATURA = 0 AND "
                                 "COB_REFATURA = 0"),
                  {codsbg});
        c.execute(QStringLiteral("UPDATE PLANO_LIMITE_COB SET PLL_COD_RAMO = 825 WHERE "
                                 "PLL_COD_RAMO = 817 AND PLL_CODSBG = ?"),
                  {codsbg});
        Recordset planos = c.query(
            QStringLiteral("SELECT PLA_PLANO, PLA_TIPO_COBERT FROM PLANO WHERE PLA_CODSBG = ?"),
            {codsbg});
        for (; !planos.atEnd(); planos.moveNext()) {
            // Exact text "CN". Any other type keeps the flags set in stage 9.
            if (planos.text(QStringLiteral("PLA_TIPO_COBERT")) != u"CN") {
                continue;
            }
            // Coverage 27 under 825 is the moved MA row from stage 5. Rows that moved above are
            // the only ones this can match.
            c.execute(QStringLiteral("UPDATE PLANO_COBERTURA SET COB_FLG_PRINC = 'S' WHERE "
                                     "COB_CODSBG = ? AND COB_FATURA = 0 AND COB_REFATURA = 0 AND "
                                     "COB_PLANO = ? AND COB_COD_RAMO = 825 AND COB_COD_COB = 27"),
                      {codsbg, planos.value(QStringLiteral("PLA_PLANO"))});
        }
    }
}

}  // namespace

// Stage order matters: the tables must exist before the copies, the copies before stage 10, and
// the 817 rows before stage 11 moves them.
void Atualiza_Tabela_v60(Contexto& contexto, const EscreveEtapa& etapa) {
    Connection& c = contexto.Conexao_Banco;
    // `etapa` may be empty. In that case the stages run with no reporting.
    const auto mostra = [&](int numero) {
        if (etapa) {
            etapa(kEtapas[numero - 1]);
        }
    };

    mostra(1);
    criaTabelas(c);
    mostra(2);
    copiaVidas(c);
    mostra(3);
    copiaMedida(c, QStringLiteral("TAXAS"),
                identidade({"TX_CODSBG", "TX_FATURA", "TX_REFATURA", "TX_PLANO", "TX_TIPO",
                            "TX_IDADE_DE", "TX_IDADE_ATE"}),
                QStringLiteral("TX_TAXA_"),
                {"MN", "IEA", "IPA", "IPD", "PRIT", "HO", "MA", "IP", "DMH", "DIT", "MAJ"},
                Insere_Taxas_Cob);
    mostra(4);
    copiaMedida(c, QStringLiteral("TOTALIZADOR"),
                identidade({"TOT_CODSBG", "TOT_FATURA", "TOT_REFAT", "TOT_TPMOV"}),
                QStringLiteral("TOT_CAP_"),
                {"MN", "IEA", "IPA", "IPD", "PRIT", "HO", "MA", "IP", "DMH", "MAJ", "DIT"},
                Insere_Totaliz_Cob);
    mostra(5);
    // The flags are computed in stage 9, from the plans.
    copiaMedida(c, QStringLiteral("COBERTURAS"),
                identidade({"COB_CODSBG", "COB_FATURA", "COB_REFATURA", "COB_PLANO", "COB_TIPO"}),
                QStringLiteral("COB_PERCCOB_"),
                {"MN", "IEA", "IPA", "IPD", "PRIT", "HO", "MA", "IP", "DMH", "MAJ", "DIT"},
                Insere_Plano_Cobertura, {QString(), QString()});
    mostra(6);
    copiaMovimento(c);
    mostra(7);
    copiaLayout(c);
    mostra(8);
    copiaLimites(c);
    mostra(9);
    demaisTabelas(contexto);
    mostra(10);
    camposDesativados(c);
    mostra(11);
    ajusteRamos(c);
    // An empty text is sent once, after the last stage has run.
    if (etapa) {
        etapa(QString());
    }
}

}  // namespace kormov
