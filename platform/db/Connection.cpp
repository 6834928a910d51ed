#include "platform/db/Connection.h"

#include "platform/errors/Error.h"

#include <QDate>
#include <QFileInfo>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform::db {
namespace {

const QString kSource = QStringLiteral("Banco de Dados");

void bind(sqlite3_stmt* stmt, int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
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
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QByteArray t = v.toDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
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

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, i);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                     sqlite3_column_bytes(stmt, i));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                              sqlite3_column_bytes(stmt, i));
        default:
            return QVariant();
    }
}

}  // namespace

// A statement handle finalized on every path.
struct Connection::Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

Connection::Connection() = default;

Connection::~Connection() {
    close();
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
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
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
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
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::prepare(Statement& s, const QString& sql, const QVariantList& params) const {
    if (!db_) {
        throw Error(3704, kSource, QStringLiteral("A conexão está fechada."));
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &s.stmt,
                           nullptr) != SQLITE_OK) {
        fail(QString());
    }
    for (int i = 0; i < params.size(); ++i) {
        bind(s.stmt, i + 1, params[i]);
    }
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    Statement s;
    prepare(s, sql, params);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(QString());
    }
    return sqlite3_changes(db_);
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    Statement s;
    prepare(s, sql, params);
    const int columns = sqlite3_column_count(s.stmt);
    QStringList fields;
    fields.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        fields << QString::fromUtf8(sqlite3_column_name(s.stmt, i));
    }
    std::vector<std::vector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            row.push_back(columnValue(s.stmt, i));
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        fail(QString());
    }
    return Recordset(std::move(fields), std::move(rows));
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = query(sql, params);
    return rs.empty() || rs.fieldCount() == 0 ? QVariant() : rs.value(0);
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
