#include "kormov/database/RecriaTabela.h"

#include "platform/errors/Error.h"

#include <QRegularExpression>

namespace kormov {
namespace {

// Origin tag carried by every error raised in this file.
const QString kOrigem = QStringLiteral("Banco de Dados");

// Table names go into the statement text (the engine binds only values), so
// only the program's own kind of name is let through.
const QString& nomeValido(const QString& nome) {
    // Anchored pattern: a letter or underscore, then letters, digits or underscores only, so
    // "Tab_1" passes while "1Tab" or "a b" raise; the same reference is returned so calls can wrap
    // a name inline.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nome).hasMatch()) {
        throw platform::Error(platform::erroPrograma, kOrigem,
                              QStringLiteral("Nome de tabela inválido: %1").arg(nome));
    }
    return nome;
}

// Case-insensitive lookup in the 6.4 list, so "parametro" finds "PARAMETRO"; null when the table
// is not in that schema.
const TabelaEsquema* tabelaEsquema64(const QString& tabela) {
    for (const auto& t : esquema64()) {
        if (t.nome.compare(tabela, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

// The name is bound as a value and matched with NOCASE, so any spelling of the name counts as
// present.
bool existeTabela(platform::db::Connection& conexao, const QString& tabela) {
    return conexao
               .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                      "AND name = ? COLLATE NOCASE"),
                       {tabela})
               .toInt() > 0;
}

// Key columns count as NOT NULL whether or not the flag is set, so a key column differing only in
// that flag is not treated as a change.
bool naoNuloEfetivo(const TabelaEsquema& t, const ColunaEsquema& c) {
    return c.naoNulo || t.chave.contains(c.nome);
}

// Same columns in the same order, declared alike, and the same key.
bool mesmaDeclaracao(const TabelaEsquema& a, const TabelaEsquema& b) {
    // The key name is compared only when there is a key; two keyless tables match whatever their
    // nomeChave holds.
    if (a.colunas.size() != b.colunas.size() || a.chave != b.chave ||
        (!a.chave.isEmpty() && a.nomeChave != b.nomeChave)) {
        return false;
    }
    for (size_t i = 0; i < a.colunas.size(); ++i) {
        const auto& x = a.colunas[i];
        const auto& y = b.colunas[i];
        // Types are compared as exact text, so "TEXT(10)" and "text(10)" count as different
        // declarations.
        if (x.nome != y.nome || x.tipo != y.tipo || naoNuloEfetivo(a, x) != naoNuloEfetivo(b, y)) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void falhaEstrutura(const QString& texto) {
    throw platform::Error(platform::erroPrograma, kOrigem, texto);
}

}  // namespace

// Steps run in order: validate the name, confirm the table exists, read the name as the file
// stores it, then read the columns under that stored name.
TabelaEsquema estruturaAtual(platform::db::Connection& conexao, const QString& tabela) {
    if (!existeTabela(conexao, nomeValido(tabela))) {
        falhaEstrutura(QStringLiteral("A tabela %1 não existe no Banco de Dados.").arg(tabela));
    }
    TabelaEsquema t;
    const QVariant sql = conexao.scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE"),
        {tabela});
    t.nome = sql.toString();
    platform::db::Recordset info =
        conexao.query(QStringLiteral("PRAGMA table_info(%1)").arg(t.nome));
    std::vector<std::pair<int, QString>> chave;
    for (; !info.atEnd(); info.moveNext()) {
        const QString nome = info.text(QStringLiteral("name"));
        t.colunas.push_back({nome, info.text(QStringLiteral("type")),
                             info.value(QStringLiteral("notnull")).toInt() != 0});
        // table_info gives pk as the column's 1-based place in the key and 0 for non-key columns;
        // sorting the pairs restores key order, e.g. A with pk 2 and B with pk 1 give the key [B,
        // A].
        if (const int pk = info.value(QStringLiteral("pk")).toInt(); pk > 0) {
            chave.emplace_back(pk, nome);
        }
    }
    std::sort(chave.begin(), chave.end());
    for (const auto& [ordem, nome] : chave) {
        t.chave << nome;
    }
    if (!t.chave.isEmpty()) {
        const QString criacao =
            conexao
                .scalar(QStringLiteral(
                            "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                        {t.nome})
                .toString();
        // The key name is taken from a "CONSTRAINT name PRIMARY KEY" clause, with optional double
        // quotes. A key declared without such a clause gets "PrimaryKey".
        static const QRegularExpression restricao(
            QStringLiteral("CONSTRAINT\\s+\"?([A-Za-z0-9_]+)\"?\\s+PRIMARY\\s+KEY"),
            QRegularExpression::CaseInsensitiveOption);
        const auto achado = restricao.match(criacao);
        t.nomeChave = achado.hasMatch() ? achado.captured(1) : QStringLiteral("PrimaryKey");
    }
    return t;
}

const ColunaEsquema* colunaEsquema64(const QString& tabela, const QString& coluna) {
    if (const TabelaEsquema* t = tabelaEsquema64(tabela)) {
        for (const auto& c : t->colunas) {
            if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) {
                return &c;
            }
        }
    }
    return nullptr;
}

void recriaTabela(platform::db::Connection& conexao, const TabelaEsquema& destino) {
    const TabelaEsquema atual = estruturaAtual(conexao, destino.nome);
    QStringList colunas;
    for (const auto& c : destino.colunas) {
        // Columns are matched case-insensitively. Old columns that destino does not list are not
        // copied and are lost with the old table.
        const bool existe =
            std::any_of(atual.colunas.begin(), atual.colunas.end(), [&](const ColunaEsquema& a) {
                return a.nome.compare(c.nome, Qt::CaseInsensitive) == 0;
            });
        if (!existe) {
            falhaEstrutura(
                QStringLiteral("A coluna %1 não existe na tabela %2.").arg(c.nome, destino.nome));
        }
        colunas << nomeValido(c.nome);
    }
    // Indexes go with the old table: they are made again on the new one.
    QStringList indices;
    // Only indexes with SQL text are kept. SQLite stores NULL sql for the automatic indexes behind
    // PRIMARY KEY and UNIQUE, and the new declaration makes those again.
    platform::db::Recordset rs = conexao.query(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND "
                       "sql IS NOT NULL"),
        {atual.nome});
    for (; !rs.atEnd(); rs.moveNext()) {
        indices << rs.text(QStringLiteral("sql"));
    }
    // The old table steps aside under another name, so that the new one is
    // created under its own name exactly as declared.
    const QString antiga = QStringLiteral("KORMOV_ANTIGA_") + atual.nome;
    conexao.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(atual.nome, antiga));
    conexao.execute(comandoCriacao(destino));
    const QString lista = colunas.join(QStringLiteral(", "));
    // The same column list names both the insert targets and the select source, so the values are
    // copied by name. Rows breaking a new NOT NULL or key make this statement raise.
    conexao.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                        .arg(nomeValido(destino.nome), lista, antiga));
    conexao.execute(QStringLiteral("DROP TABLE %1").arg(antiga));
    // Indexes are replayed only after the old table is dropped, since the index names stay in use
    // until then.
    for (const QString& indice : indices) {
        conexao.execute(indice);
    }
}

namespace {

// Each removed name must match an existing column by exact text. The kept columns keep their
// current order, but each one with a 6.4 definition takes that definition; the others keep their
// current declaration.
TabelaEsquema declaracaoCom64(const TabelaEsquema& atual, const QStringList& removidas) {
    for (const QString& r : removidas) {
        const bool existe = std::any_of(atual.colunas.begin(), atual.colunas.end(),
                                        [&](const ColunaEsquema& c) { return c.nome == r; });
        if (!existe) {
            falhaEstrutura(
                QStringLiteral("A coluna %1 não existe na tabela %2.").arg(r, atual.nome));
        }
    }
    TabelaEsquema destino;
    destino.nome = atual.nome;
    destino.chave = atual.chave;
    destino.nomeChave = atual.nomeChave;
    for (const auto& c : atual.colunas) {
        if (removidas.contains(c.nome)) {
            continue;
        }
        const ColunaEsquema* nova = colunaEsquema64(atual.nome, c.nome);
        destino.colunas.push_back(nova ? *nova : c);
    }
    return destino;
}

}  // namespace

void recriaTabela(platform::db::Connection& conexao, const QString& tabela,
                  const QStringList& removidas) {
    recriaTabela(conexao, declaracaoCom64(estruturaAtual(conexao, tabela), removidas));
}

void trocaChave(platform::db::Connection& conexao, const QString& tabela,
                const QStringList& chave) {
    // No column is removed. Only the key changes, and every kept column still takes its 6.4
    // declaration.
    TabelaEsquema destino = declaracaoCom64(estruturaAtual(conexao, tabela), {});
    destino.chave = chave;
    // For the key name, the 6.4 name comes first, then the current name, then "PrimaryKey".
    if (const TabelaEsquema* t = tabelaEsquema64(tabela); t && !t->nomeChave.isEmpty()) {
        destino.nomeChave = t->nomeChave;
    } else if (destino.nomeChave.isEmpty()) {
        destino.nomeChave = QStringLiteral("PrimaryKey");
    }
    recriaTabela(conexao, destino);
}

void adicionaColuna(platform::db::Connection& conexao, const QString& tabela, const QString& coluna,
                    const QString& tipo) {
    // The pattern applies only to columns outside 6.4: "TEXT(20)" or "INTEGER" pass, while
    // "TEXT(20) NOT NULL" raises. A 6.4 column gets its type word only, never its NOT NULL.
    static const QRegularExpression tipoValido(QStringLiteral("^[A-Z]+(\\([0-9]+\\))?$"));
    const ColunaEsquema* nova = colunaEsquema64(tabela, coluna);
    if (!nova && !tipoValido.match(tipo).hasMatch()) {
        falhaEstrutura(QStringLiteral("Tipo de coluna inválido: %1").arg(tipo));
    }
    QString declaracao = nomeValido(coluna) + u' ' + (nova ? nova->tipo : tipo);
    // The part after the first space is the type, so every TEXT column gets NOCASE, as the
    // schema's text columns declare.
    if (declaracao.section(u' ', 1).startsWith(QLatin1String("TEXT"))) {
        declaracao += QStringLiteral(" COLLATE NOCASE");
    }
    conexao.execute(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(nomeValido(tabela), declaracao));
}

void conformaEsquema64(platform::db::Connection& conexao) {
    for (const auto& tabela : esquema64()) {
        // A table missing from the file raises here through estruturaAtual. Tables earlier in the
        // list may already have been rebuilt, and only the caller's rollback undoes them.
        const TabelaEsquema atual = estruturaAtual(conexao, tabela.nome);
        QStringList esperadas;
        for (const auto& c : tabela.colunas) {
            esperadas << c.nome;
        }
        QStringList encontradas;
        for (const auto& c : atual.colunas) {
            encontradas << c.nome;
        }
        // Both column checks run before any rebuild of this table and compare names by exact text.
        for (const QString& c : esperadas) {
            if (!encontradas.contains(c)) {
                falhaEstrutura(
                    QStringLiteral("A coluna %1 não existe na tabela %2.").arg(c, tabela.nome));
            }
        }
        for (const QString& c : encontradas) {
            if (!esperadas.contains(c)) {
                falhaEstrutura(QStringLiteral("A coluna %1 da tabela %2 não pertence à versão %3.")
                                   .arg(c, tabela.nome, kVersaoEsquema));
            }
        }
        // A stored name differing only in case also triggers a rebuild, which recreates the table
        // under its 6.4 spelling.
        if (atual.nome != tabela.nome || !mesmaDeclaracao(atual, tabela)) {
            recriaTabela(conexao, tabela);
        }
    }
    garanteIndices(conexao);
}

}  // namespace kormov
