#include "platform/db/Connection.h"

#include "platform/errors/Error.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

#include <list>
#include <string>
#include <vector>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform::db {
namespace {

const QString kSource = QStringLiteral("Banco de Dados");

// The UTF-8 form of the text parameters of one use, written one after
// another into a buffer that lives until the statement is reset, so the
// engine takes them without copying them and nothing is allocated per value.
class TextBuffer {
public:
    explicit TextBuffer(std::string& buffer) : buffer_(buffer) {}

    // Room for every text in `params`; the buffer never moves after this.
    void reserveFor(const QVariantList& params) {
        qsizetype need = 0;
        for (const QVariant& v : params) {
            if (v.typeId() == QMetaType::QString) {
                need += static_cast<const QString*>(v.constData())->size() * 3;
            }
        }
        reserve(need);
    }
    void reserveFor(std::span<const Value> params) {
        qsizetype need = 0;
        for (const Value& v : params) {
            if (const QString* t = v.text()) {
                need += t->size() * 3;
            }
        }
        reserve(need);
    }

    int bind(sqlite3_stmt* stmt, int index, const QString& t) {
        char* const start = next_;
        next_ = utf8_.appendToBuffer(start, t);
        return sqlite3_bind_text(stmt, index, start, static_cast<int>(next_ - start),
                                 SQLITE_STATIC);
    }

private:
    void reserve(qsizetype need) {
        if (static_cast<qsizetype>(buffer_.size()) < need) {
            buffer_.resize(static_cast<size_t>(need));
        }
        next_ = buffer_.data();
    }

    std::string& buffer_;
    char* next_ = nullptr;
    // The same encoder as QString::toUtf8; stateless, so each text is
    // encoded on its own.
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

void bind(sqlite3_stmt* stmt, int index, const QVariant& v, TextBuffer& texts) {
    int rc = SQLITE_OK;
    const int type = v.typeId();
    if (type == QMetaType::UnknownType || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        const void* data = v.constData();
        switch (type) {
            case QMetaType::QString:
                rc = texts.bind(stmt, index, *static_cast<const QString*>(data));
                break;
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(data));
                break;
            case QMetaType::Int:
                rc = sqlite3_bind_int64(stmt, index, *static_cast<const int*>(data));
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, index, *static_cast<const double*>(data));
                break;
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
                break;
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::Char:
            case QMetaType::SChar:
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v.toULongLong()));
                break;
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QDate& data = *static_cast<const QDate*>(v.constData());
                int ano = 0;
                int mes = 0;
                int dia = 0;
                data.getDate(&ano, &mes, &dia);
                if (data.isValid() && ano >= 1000 && ano <= 9999) {
                    // The four-digit years every stored date has, written
                    // digit by digit: the pattern formatter works the calendar
                    // and the pattern out again for each of them.
                    char t[10] = {};
                    const auto poe = [&t](int onde, int valor, int casas) {
                        for (int i = casas - 1; i >= 0; --i) {
                            t[onde + i] = static_cast<char>('0' + valor % 10);
                            valor /= 10;
                        }
                    };
                    poe(0, ano, 4);
                    t[4] = '/';
                    poe(5, mes, 2);
                    t[7] = '/';
                    poe(8, dia, 2);
                    rc = sqlite3_bind_text(stmt, index, t, 10, SQLITE_TRANSIENT);
                    break;
                }
                const QByteArray t = data.toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
                rc = sqlite3_bind_text(stmt, index, t.constData(), static_cast<int>(t.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, index, b.constData(), static_cast<int>(b.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, index, t.constData(), static_cast<int>(t.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
        }
    }
    if (rc != SQLITE_OK) {
        throw Error(rc, kSource, QStringLiteral("Parâmetro %1 inválido.").arg(index));
    }
}

void bind(sqlite3_stmt* stmt, int index, const Value& v, TextBuffer& texts) {
    int rc = SQLITE_OK;
    if (const QString* t = v.text()) {
        rc = texts.bind(stmt, index, *t);
    } else if (const qint64* n = v.integer()) {
        rc = sqlite3_bind_int64(stmt, index, *n);
    } else if (const double* r = v.real()) {
        rc = sqlite3_bind_double(stmt, index, *r);
    } else if (const QVariant* other = v.variant()) {
        bind(stmt, index, *other, texts);
        return;
    } else {
        rc = sqlite3_bind_null(stmt, index);
    }
    if (rc != SQLITE_OK) {
        throw Error(rc, kSource, QStringLiteral("Parâmetro %1 inválido.").arg(index));
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, i);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
        }
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                              sqlite3_column_bytes(stmt, i));
        default:
            return QVariant();
    }
}

void appendRow(sqlite3_stmt* stmt, int columns, Recordset& rows) {
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                rows.appendInteger(sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                rows.appendReal(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                rows.appendText(text, sqlite3_column_bytes(stmt, i));
                break;
            }
            case SQLITE_BLOB: {
                const void* data = sqlite3_column_blob(stmt, i);
                rows.appendBlob(data, sqlite3_column_bytes(stmt, i));
                break;
            }
            default:
                rows.appendNull();
                break;
        }
    }
}

}  // namespace

// The compiled statements of one connection, most recently used first. An
// entry in use is never finalised under its user: eviction skips it, and a
// drop while it runs leaves it to be finalised when the use ends.
class Connection::StatementCache {
public:
    struct Entry {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
        bool dropped = false;
        // The texts bound for the current use (see TextBuffer).
        std::string texts;
        // The column names of the last query run through it, as the engine
        // gave them and as the recordset takes them.
        std::vector<std::string> columnNames;
        QStringList fields;
    };
    using Entries = std::list<Entry>;

    ~StatementCache() { drop(); }

    // The entry of `sql` moved to the front, or end() when there is none or
    // it is in use.
    Entries::iterator find(const QString& sql) {
        // A writer runs the same few texts row after row, each time the same
        // shared string its entry holds a copy of: the newest entries are
        // compared by their data first, so a long text is not hashed per row.
        // Shared data is never changed in place, so the same data is the same
        // text.
        int n = 0;
        for (auto e = entries_.begin(); e != entries_.end() && n < kRecent; ++e, ++n) {
            if (e->sql.constData() == sql.constData() && e->sql.size() == sql.size()) {
                if (e->busy) {
                    return entries_.end();
                }
                entries_.splice(entries_.begin(), entries_, e);
                return entries_.begin();
            }
        }
        const auto found = index_.constFind(sql);
        if (found == index_.cend() || found.value()->busy) {
            return entries_.end();
        }
        entries_.splice(entries_.begin(), entries_, found.value());
        return entries_.begin();
    }

    Entries::iterator add(const QString& sql, sqlite3_stmt* stmt) {
        if (index_.contains(sql)) {
            // The cached one is in use (a statement run inside another one's
            // use): this compiled copy lives for its one use only.
            return entries_.end();
        }
        while (static_cast<int>(entries_.size()) >= kCachedStatements && evictOne()) {
        }
        entries_.push_front({sql, stmt, false, false, {}, {}, {}});
        index_.insert(sql, entries_.begin());
        return entries_.begin();
    }

    void release(Entries::iterator e) {
        e->busy = false;
        if (e->dropped) {
            erase(e);
        }
    }

    void drop() {
        for (auto e = entries_.begin(); e != entries_.end();) {
            const auto next = std::next(e);
            if (e->busy) {
                e->dropped = true;
            } else {
                erase(e);
            }
            e = next;
        }
    }

    int size() const { return static_cast<int>(entries_.size()); }
    Entries::iterator none() { return entries_.end(); }

private:
    static constexpr int kRecent = 4;

    bool evictOne() {
        for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
            if (!e->busy) {
                erase(std::prev(e.base()));
                return true;
            }
        }
        return false;
    }

    void erase(Entries::iterator e) {
        sqlite3_finalize(e->stmt);
        // Only the indexed entry of its text is removed from the index.
        const auto found = index_.constFind(e->sql);
        if (found != index_.cend() && found.value() == e) {
            index_.erase(found);
        }
        entries_.erase(e);
    }

    Entries entries_;
    QHash<QString, Entries::iterator> index_;
};

// One use of a compiled statement: on every way out it is reset and its
// bindings cleared, so it keeps no lock, no pending result and no reference
// to the caller's values; one that is not in the cache is finalised.
class Connection::Use {
public:
    template <typename Params>
    Use(Connection& connection, const QString& sql, const Params& params)
        : cache_(*connection.cache_), entry_(cache_.none()) {
        stmt_ = compiled(connection, sql);
        try {
            TextBuffer texts(entry_ != cache_.none() ? entry_->texts : ownTexts_);
            texts.reserveFor(params);
            int index = 0;
            for (const auto& p : params) {
                bind(stmt_, ++index, p, texts);
            }
        } catch (...) {
            finish();
            throw;
        }
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() { finish(); }

    sqlite3_stmt* stmt() const { return stmt_; }

    // The names of the result's columns. A query run once per line would
    // otherwise make the same list of texts for every line: a cached
    // statement keeps its list while the engine gives the same names (a
    // change of schema may change them).
    QStringList fields() {
        const int columns = sqlite3_column_count(stmt_);
        if (entry_ == cache_.none()) {
            return namesOf(columns);
        }
        auto& names = entry_->columnNames;
        bool same = static_cast<int>(names.size()) == columns;
        for (int i = 0; same && i < columns; ++i) {
            same = names[static_cast<size_t>(i)] == sqlite3_column_name(stmt_, i);
        }
        if (!same) {
            names.clear();
            for (int i = 0; i < columns; ++i) {
                names.emplace_back(sqlite3_column_name(stmt_, i));
            }
            entry_->fields = namesOf(columns);
        }
        return entry_->fields;
    }

private:
    // The statement of `sql` from the cache, or compiled now; either way
    // marked in use.
    sqlite3_stmt* compiled(Connection& connection, const QString& sql) {
        if (!connection.db_) {
            throw Error(3704, kSource, QStringLiteral("A conexão está fechada."));
        }
        entry_ = cache_.find(sql);
        if (entry_ != cache_.none()) {
            entry_->busy = true;
            return entry_->stmt;
        }
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(connection.db_, text.constData(), static_cast<int>(text.size()),
                               &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            connection.fail(QString());
        }
        if (!stmt) {
            // Only blanks or a comment: nothing to run.
            throw Error(SQLITE_MISUSE, kSource, QStringLiteral("Comando SQL vazio."));
        }
        entry_ = cache_.add(sql, stmt);
        if (entry_ != cache_.none()) {
            entry_->busy = true;
        }
        return stmt;
    }

    QStringList namesOf(int columns) const {
        QStringList names;
        names.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            names << QString::fromUtf8(sqlite3_column_name(stmt_, i));
        }
        return names;
    }

    void finish() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (entry_ != cache_.none()) {
            cache_.release(entry_);
        } else {
            sqlite3_finalize(stmt_);
        }
    }

    StatementCache& cache_;
    StatementCache::Entries::iterator entry_;
    sqlite3_stmt* stmt_ = nullptr;
    // The texts of a statement used outside the cache.
    std::string ownTexts_;
};

Connection::Connection() : cache_(std::make_unique<StatementCache>()) {}

Connection::~Connection() {
    close();
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      path_(std::move(other.path_)),
      cache_(std::exchange(other.cache_, std::make_unique<StatementCache>())) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        std::swap(cache_, other.cache_);
    }
    return *this;
}

void Connection::fail(const QString& what) const {
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR;
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : what;
    throw Error(code, kSource,
                what.isEmpty() ? message : QStringLiteral("%1: %2").arg(what, message));
}

void Connection::openWith(const QString& path, const QString& key, int flags) {
    close();
    const QByteArray file = path.toUtf8();
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (the program has one), so
    // the engine need not lock it on every call: reading a row's columns
    // would otherwise take and leave a lock for each of them.
    const int rc = sqlite3_open_v2(file.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw Error(rc, kSource,
                    QStringLiteral("Não foi possível abrir %1: %2").arg(path, message));
    }
    db_ = db;
    path_ = path;
    const QByteArray k = key.toUtf8();
    if (sqlite3_key(db_, k.constData(), static_cast<int>(k.size())) != SQLITE_OK) {
        close();
        throw Error(SQLITE_ERROR, kSource, QStringLiteral("Chave do banco de dados recusada."));
    }
    // A wrong key shows only when the first page is read.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        close();
        throw Error(SQLITE_NOTADB, kSource,
                    QStringLiteral("Senha do banco de dados inválida ou arquivo danificado."));
    }
    sqlite3_exec(db_, "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
    // A reception of a large invoice writes tens of megabytes in one
    // transaction and then reads much of it back. With the engine's default
    // of two megabytes the pages are written out mid-transaction and read and
    // decrypted again; this holds them. Memory is taken only as pages are.
    sqlite3_exec(db_, "PRAGMA cache_size = -131072", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, 5000);
}

void Connection::open(const QString& path, const QString& key) {
    if (!QFileInfo(path).isFile()) {
        throw Error(SQLITE_CANTOPEN, kSource,
                    QStringLiteral("Arquivo de banco de dados inexistente: %1").arg(path));
    }
    openWith(path, key, SQLITE_OPEN_READWRITE);
}

void Connection::create(const QString& path, const QString& key) {
    if (QFileInfo::exists(path)) {
        throw Error(SQLITE_CANTOPEN, kSource, QStringLiteral("O arquivo já existe: %1").arg(path));
    }
    openWith(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Connection::close() {
    if (db_) {
        // Unfinalised statements would keep the file open after the close.
        cache_->drop();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::dropCachedStatements() {
    cache_->drop();
}

int Connection::cachedStatementCount() const {
    return cache_->size();
}

int Connection::stepToEnd(const Use& use) {
    int rc;
    while ((rc = sqlite3_step(use.stmt())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(QString());
    }
    return sqlite3_changes(db_);
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    return stepToEnd(Use(*this, sql, params));
}

int Connection::executeValues(const QString& sql, std::span<const Value> params) {
    return stepToEnd(Use(*this, sql, params));
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    Use use(*this, sql, params);
    sqlite3_stmt* stmt = use.stmt();
    int rc = sqlite3_step(stmt);
    // The column list is read after the first step: a cached statement is
    // compiled again there if the schema changed since it was cached.
    const int columns = sqlite3_column_count(stmt);
    Recordset rows(use.fields());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        appendRow(stmt, columns, rows);
    }
    if (rc != SQLITE_DONE) {
        fail(QString());
    }
    return rows;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    const Use use(*this, sql, params);
    sqlite3_stmt* stmt = use.stmt();
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        return sqlite3_column_count(stmt) > 0 ? columnValue(stmt, 0) : QVariant();
    }
    if (rc != SQLITE_DONE) {
        fail(QString());
    }
    return QVariant();
}

void Connection::beginTrans() {
    execute(QStringLiteral("BEGIN"));
}

void Connection::commitTrans() {
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollbackTrans() {
    if (inTransaction()) {
        execute(QStringLiteral("ROLLBACK"));
    }
}

bool Connection::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.beginTrans();
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            connection_.rollbackTrans();
        } catch (...) {
            // A failed rollback leaves nothing more to undo here.
        }
    }
}

void Transaction::commit() {
    connection_.commitTrans();
    done_ = true;
}

}  // namespace platform::db
