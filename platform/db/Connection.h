#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <span>

struct sqlite3;

namespace platform::db {

// The one connection to an encrypted SQLCipher database file. Every value
// goes in as a bound parameter ('?' placeholders), never pasted into the text.
// QDate values are bound as 'yyyy/MM/dd' text, the form the schema stores.
// Failures raise platform::Error with the engine's message.
//
// Compiled statements are kept in a bounded cache keyed by their text, so a
// writer called once per row compiles its statement once. A statement is
// reset and its bindings cleared after every use (also after a failure), so a
// cached one holds no lock and no value between uses.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    // Opens an existing file with its key; a missing file or a wrong key raises.
    void open(const QString& path, const QString& key);
    // Creates a new file encrypted with the key (the file must not exist).
    void create(const QString& path, const QString& key);
    // Finalises every cached statement, then closes the file.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // The same with typed values (see Value.h): what a writer that runs once
    // per row uses, with no QVariant per value.
    int executeValues(const QString& sql, std::span<const Value> params);
    Recordset query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // Finalises every cached statement; the next use of a text compiles it
    // again. Call it before the file is copied, replaced or renamed while this
    // connection stays open, so that no compiled statement of the old file
    // remains (close() does it on its own).
    void dropCachedStatements();
    // How many compiled statements the cache keeps; the least recently used
    // one goes first.
    static constexpr int kCachedStatements = 64;
    int cachedStatementCount() const;

    sqlite3* handle() const { return db_; }

private:
    class StatementCache;
    // One use of a compiled statement, from the cache or compiled for it.
    class Use;
    // Steps the statement to its end; the rows it changed.
    int stepToEnd(const Use& use);
    void openWith(const QString& path, const QString& key, int flags);
    [[noreturn]] void fail(const QString& what) const;

    sqlite3* db_ = nullptr;
    QString path_;
    std::unique_ptr<StatementCache> cache_;
};

// Rolls back on scope exit unless committed: the program's "begin, commit,
// and on error roll back and raise again".
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace platform::db
