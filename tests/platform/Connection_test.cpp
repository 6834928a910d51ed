/*
 * Tests Connection, the keyed wrapper over SQLCipher, against a real file in the fixture's program
 * folder. The file opens only with its exact key, and open never creates it. Recordsets know their
 * row count at once and find fields by name in any case, and dates are stored as yyyy/MM/dd text.
 * A Transaction rolls back unless committed. The cache of compiled statements stays within
 * kCachedStatements, works again after a failed statement and empties on close so the file is
 * released, and no cached statement keeps a lock once its work is done.
 */
#include "platform/db/Connection.h"
#include "platform/errors/Error.h"
#include "tests/support/ProgramFolderFixture.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::Error;
using platform::db::Connection;
using platform::db::Transaction;

namespace {

// Every test uses one file name in the fixture's folder; makeDatabase builds it with a four-column
// table T, and makeKeyedDatabase leaves the caller's connection open on a table with key, NOT NULL
// and CHECK rules.
class ConnectionTest : public testsupport::ProgramFolderTest {
protected:
    QString file() const { return path(QStringLiteral("KORMOV.mdb")); }

    void makeDatabase(const QString& key) {
        Connection c;
        c.create(file(), key);
        c.execute(QStringLiteral("CREATE TABLE T (A TEXT, B INTEGER, C REAL, D TEXT)"));
    }

    // A keyed table for the failures a statement can meet.
    void makeKeyedDatabase(Connection& c) {
        c.create(file(), QStringLiteral("k"));
        c.execute(
            QStringLiteral("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY, N TEXT "
                           "NOT NULL, V REAL CHECK (V >= 0))"));
    }

    // How many descriptors of this process have the database file open.
    int descriptorsOnFile() const {
        // Reads the links in /proc/self/fd, which exist only on Linux; a missing file gives an
        // empty canonical path, and the guard then counts nothing rather than matching links that
        // resolve to nothing.
        const QString target = QFileInfo(file()).canonicalFilePath();
        int count = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        // System is in the filter so descriptors of sockets and pipes, whose links name no regular
        // file, are listed too; only those that resolve to the database count.
        for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            if (!target.isEmpty() && QFileInfo(fds.filePath(fd)).symLinkTarget() == target) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(ConnectionTest, OpensWithTheRightKeyAndRefusesAnyOther) {
    makeDatabase(QStringLiteral("PZLWNE"));
    Connection c;
    EXPECT_NO_THROW(c.open(file(), QStringLiteral("PZLWNE")));
    EXPECT_TRUE(c.isOpen());
    // Only the exact key opens the file: another case, an empty key and a trailing space are all
    // refused, and a refused open leaves the connection closed.
    for (const char* wrong : {"pzlwne", "", "PZLWNE ", "OUTRA"}) {
        Connection other;
        EXPECT_THROW(other.open(file(), QString::fromLatin1(wrong)), Error) << wrong;
        EXPECT_FALSE(other.isOpen());
    }
}

TEST_F(ConnectionTest, FileIsEncryptedOnDisk) {
    makeDatabase(QStringLiteral("PZLWNE"));
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A plain SQLite file would hold the schema text as written; its absence shows the pages are
    // encrypted.
    EXPECT_FALSE(f.readAll().contains("CREATE TABLE"));
}

TEST_F(ConnectionTest, MissingFileRaisesAndCreatesNothing) {
    Connection c;
    // Unlike create, open leaves no empty file behind.
    EXPECT_THROW(c.open(file(), QStringLiteral("PZLWNE")), Error);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(ConnectionTest, RecordCountIsKnownOnOpenAndValuesRoundTrip) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    for (int i = 0; i < 3; ++i) {
        c.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("O'Brien ÇÃ"), i, 1.5 * i, QDate(2005, 1, 31)});
    }
    auto rs = c.query(QStringLiteral("SELECT * FROM T ORDER BY B"));
    // The count is known right after the query, before any row is walked.
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("a")), QStringLiteral("O'Brien ÇÃ"));
    // The date goes in as a QDate and comes back as text in year/month/day order.
    EXPECT_EQ(rs.text(QStringLiteral("D")), QStringLiteral("2005/01/31"));
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("C")), 1.5);
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.atEnd());
    // Reading past the last row raises instead of giving a null value.
    EXPECT_THROW(rs.value(QStringLiteral("A")), Error);
}

TEST_F(ConnectionTest, ADateIsStoredAsItsPatternWritesIt) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    const QDate datas[] = {QDate(2005, 1, 31),  QDate(1000, 1, 1),  QDate(9999, 12, 31),
                           QDate(1899, 12, 30), QDate(999, 3, 4),   QDate(10000, 1, 2),
                           QDate(-44, 3, 15),   QDate(2024, 2, 29), QDate()};
    for (const QDate& data : datas) {
        c.execute(QStringLiteral("DELETE FROM T"));
        c.execute(QStringLiteral("INSERT INTO T (D) VALUES (?)"), {data});
        const QVariant guardado = c.scalar(QStringLiteral("SELECT D FROM T"));
        // The expected text is Qt's own output for the pattern, so years of other than four
        // digits, negative years and the null date are stored just as Qt writes them.
        EXPECT_EQ(guardado.toString(), data.toString(QStringLiteral("yyyy/MM/dd")))
            << data.toString(Qt::ISODate).toStdString();
        // A date the variant holds, even a null one, is a text.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT typeof(D) FROM T")).toString(),
                  QStringLiteral("text"));
    }
}

TEST_F(ConnectionTest, RolledBackTransactionLeavesNoRow) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    {
        // Leaving the block without commit rolls the insert back, so the count below is 0.
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("x")});
        EXPECT_TRUE(c.inTransaction());
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("y")});
    c.commitTrans();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

TEST_F(ConnectionTest, ParametersCannotChangeTheStatement) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    const QString hostile = QStringLiteral("x'); DROP TABLE T; --");
    // The text is bound as a value, so it is stored literally and T still exists to be read from.
    c.execute(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {hostile});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT A FROM T")).toString(), hostile);
}

TEST_F(ConnectionTest, StatementReusedAfterAFailureStillWorksAndTheEngineMessageIsKept) {
    Connection c;
    makeKeyedDatabase(c);
    const QString insert = QStringLiteral("INSERT INTO K (ID, N, V) VALUES (?, ?, ?)");
    c.execute(insert, {1, QStringLiteral("um"), 1.0});
    // Each row breaks one rule: ID 1 already exists, a null QVariant binds NULL into N, and -1
    // fails the check on V.
    const struct {
        QVariantList values;
        const char* message;
    } failures[] = {
        {{1, QStringLiteral("outro"), 2.0}, "UNIQUE constraint failed: K.ID"},
        {{2, QVariant(), 2.0}, "NOT NULL constraint failed: K.N"},
        {{3, QStringLiteral("tres"), -1.0}, "CHECK constraint failed"},
    };
    int id = 10;
    for (const auto& f : failures) {
        try {
            c.execute(insert, f.values);
            ADD_FAILURE() << f.message;
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(f.message)))
                << e.description().toStdString();
            // Extended result codes keep the primary code in the low byte, so masking with 0xFF
            // gives SQLITE_CONSTRAINT for all three kinds.
            EXPECT_EQ(e.number() & 0xFF, SQLITE_CONSTRAINT) << e.number();
        }
        // The same compiled statement takes the next row, and nothing of the
        // failed values stays bound.
        EXPECT_EQ(c.execute(insert, {++id, QStringLiteral("ok"), 3.0}), 1) << f.message;
        // A failed statement opens no transaction and leaves none behind.
        EXPECT_FALSE(c.inTransaction());
    }
    // Row 1 plus the good rows 11, 12 and 13 make 4, and row 1 keeps its first name.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM K")).toInt(), 4);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT N FROM K WHERE ID = ?"), {1}).toString(),
              QStringLiteral("um"));
}

TEST_F(ConnectionTest, StatementsAreCompiledOnceAndTheCacheIsBounded) {
    Connection c;
    makeKeyedDatabase(c);
    const QString insert = QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)");
    for (int i = 0; i < 100; ++i) {
        c.execute(insert, {i, QStringLiteral("n%1").arg(i)});
    }
    const int afterOneText = c.cachedStatementCount();
    // A hundred runs of one text use one compiled statement, so the cache does not grow with each
    // call.
    EXPECT_LE(afterOneText, 3);
    // Texts with the ID written into them are new statements, and 20 more than the limit must push
    // older ones out of the cache.
    for (int i = 0; i < Connection::kCachedStatements + 20; ++i) {
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT N FROM K WHERE ID = %1").arg(i % 100)).toString(),
                  QStringLiteral("n%1").arg(i % 100));
    }
    EXPECT_EQ(c.cachedStatementCount(), Connection::kCachedStatements);
    // The engine's own list of statements is the cache and nothing more.
    int live = 0;
    // The engine's list of prepared statements matches the cache, so no statement pushed out of it
    // is left alive.
    for (sqlite3_stmt* s = sqlite3_next_stmt(c.handle(), nullptr); s;
         s = sqlite3_next_stmt(c.handle(), s)) {
        ++live;
    }
    EXPECT_EQ(live, Connection::kCachedStatements);
    // The insert text may have been pushed out; it still runs, compiled again if need be.
    EXPECT_EQ(c.execute(insert, {100, QStringLiteral("n100")}), 1);

    // Dropping finalizes every cached statement, so the engine lists none; the next query compiles
    // afresh and counts 101 rows, 0 to 99 plus 100.
    c.dropCachedStatements();
    EXPECT_EQ(c.cachedStatementCount(), 0);
    EXPECT_EQ(sqlite3_next_stmt(c.handle(), nullptr), nullptr);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM K")).toInt(), 101);
}

TEST_F(ConnectionTest, ClosingWithCachedStatementsReleasesTheFile) {
    {
        Connection c;
        makeKeyedDatabase(c);
        c.execute(QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)"), {1, QStringLiteral("x")});
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM K")).recordCount(), 1);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT N FROM K")).toString(), QStringLiteral("x"));
        ASSERT_GT(c.cachedStatementCount(), 0);
        EXPECT_GT(descriptorsOnFile(), 0);
        // Closing with statements still cached must leave no descriptor on the file, which the
        // count proves.
        c.close();
        EXPECT_FALSE(c.isOpen());
        EXPECT_EQ(descriptorsOnFile(), 0);
    }
    ASSERT_TRUE(QFile::remove(file()));
    Connection again;
    // A new file with another key at the same path starts with an empty schema, so K is unknown
    // here until it is created.
    again.create(file(), QStringLiteral("outra"));
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt(), 0);
    // The same texts run on the new file, compiled for it.
    EXPECT_THROW(again.scalar(QStringLiteral("SELECT N FROM K")), Error);
    again.execute(QStringLiteral("CREATE TABLE K (ID INTEGER, N TEXT)"));
    again.execute(QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)"), {2, QStringLiteral("y")});
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT N FROM K")).toString(), QStringLiteral("y"));
}

TEST_F(ConnectionTest, RolledBackTransactionLeavesNoCachedStatementHoldingALock) {
    Connection c;
    makeKeyedDatabase(c);
    for (int i = 1; i <= 3; ++i) {
        c.execute(QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)"), {i, QStringLiteral("n")});
    }
    try {
        // When the duplicate insert raises, leaving the try destroys t uncommitted, and row 4 is
        // rolled back with it.
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)"), {4, QStringLiteral("n")});
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM K")).recordCount(), 4);
        // Only the first of several rows is read.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT ID FROM K ORDER BY ID")).toInt(), 1);
        // ID 1 already exists, so this raises before commit and ADD_FAILURE is never reached.
        c.execute(QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)"), {1, QStringLiteral("n")});
        t.commit();
        ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const Error&) {
    }
    EXPECT_FALSE(c.inTransaction());
    // Statements stay cached after the rollback; what matters is that they hold no lock.
    EXPECT_GT(c.cachedStatementCount(), 0);
    // A first row read outside a transaction leaves no read lock either.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ID FROM K ORDER BY ID")).toInt(), 1);

    // Another connection gets the whole file at once: nothing of the first
    // one holds a lock on it.
    Connection other;
    other.open(file(), QStringLiteral("k"));
    // With no busy wait, any lock c still held would make BEGIN EXCLUSIVE fail at once instead of
    // waiting.
    other.execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    EXPECT_NO_THROW(other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
    other.execute(QStringLiteral("DELETE FROM K WHERE ID = ?"), {3});
    other.commitTrans();
    // Rows 1 to 3 stayed, row 4 was rolled back and row 3 is deleted by the other connection, so c
    // counts 2.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM K")).toInt(), 2);
}

TEST_F(ConnectionTest, CachedQuerySeesAChangedTable) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    const QString all = QStringLiteral("SELECT * FROM T");
    EXPECT_EQ(c.query(all).fieldCount(), 4);
    c.execute(QStringLiteral("ALTER TABLE T ADD COLUMN E TEXT"));
    c.execute(QStringLiteral("INSERT INTO T (A, E) VALUES (?, ?)"),
              {QStringLiteral("a"), QStringLiteral("e")});
    // The same cached text gives five fields after ALTER, and after the table is dropped and made
    // again it gives only Z and no rows.
    auto rs = c.query(all);
    EXPECT_EQ(rs.fieldCount(), 5);
    EXPECT_EQ(rs.text(QStringLiteral("E")), QStringLiteral("e"));
    c.execute(QStringLiteral("DROP TABLE T"));
    c.execute(QStringLiteral("CREATE TABLE T (Z INTEGER)"));
    rs = c.query(all);
    EXPECT_EQ(rs.fieldNames(), QStringList{QStringLiteral("Z")});
    EXPECT_TRUE(rs.empty());
}

TEST_F(ConnectionTest, FieldsAreFoundByNameInAnyCaseAndTheFirstOfTwinsCounts) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    c.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"),
              {QStringLiteral("a"), 1, 2.5, QStringLiteral("d")});
    auto rs = c.query(QStringLiteral("SELECT A, B, C, D FROM T"));
    for (const char* name : {"D", "a", "C", "b", "A", "d"}) {
        const QString n = QString::fromLatin1(name);
        // The expected index is the name's place in "ABCD" whatever its case, so "b" gives 1 and
        // "d" gives 3; an unknown name gives -1 rather than raising.
        EXPECT_EQ(rs.fieldIndex(n), QStringLiteral("ABCD").indexOf(n.toUpper())) << name;
    }
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("E")), -1);
    auto twins = c.query(QStringLiteral("SELECT B AS X, A AS x, D AS X FROM T"));
    // Of the three columns named X, x and X, a lookup in either case finds column 0, so the value
    // read is B, which is 1.
    EXPECT_EQ(twins.fieldIndex(QStringLiteral("x")), 0);
    EXPECT_EQ(twins.fieldIndex(QStringLiteral("X")), 0);
    EXPECT_EQ(twins.value(QStringLiteral("x")).toInt(), 1);
}

TEST_F(ConnectionTest, AWholeLargeTableReadsBackValueForValue) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    c.execute(QStringLiteral("CREATE TABLE G (T TEXT, N INTEGER, R REAL, B BLOB)"));
    // Enough rows for the recordset's blocks to outgrow the ordinary heap.
    constexpr int kRows = 60000;
    // Row i has no text when i is a multiple of 7, and an empty one when it is a multiple of 11
    // but not of 7; otherwise i / 3 makes runs of three equal texts, so rows 3, 4 and 5 all read
    // "AÇÃO 1".
    const auto text = [](int i) {
        // Runs of repeated texts, an empty one, accents and a NULL now and then.
        return i % 7 == 0    ? QVariant()
               : i % 11 == 0 ? QVariant(QString())
                             : QVariant(QStringLiteral("AÇÃO %1").arg(i / 3));
    };
    {
        Transaction t(c);
        for (int i = 0; i < kRows; ++i) {
            // Every fifth row gets a blob of i % 13 bytes, so row 5 holds 5 bytes and row 65 none;
            // the other rows get NULL.
            c.execute(QStringLiteral("INSERT INTO G VALUES (?, ?, ?, ?)"),
                      {text(i), i, i + 0.25,
                       i % 5 == 0 ? QVariant(QByteArray(i % 13, 'x')) : QVariant()});
        }
        t.commit();
    }
    auto rs = c.query(QStringLiteral("SELECT T, N, R, B FROM G ORDER BY N"));
    ASSERT_EQ(rs.recordCount(), kRows);
    // The copy is taken before the loop moves rs, and at reads by row and column, so where rs
    // stands does not affect it.
    const auto copy = rs;
    for (int i = 0; !rs.atEnd(); rs.moveNext(), ++i) {
        const QVariant t = text(i);
        ASSERT_EQ(rs.isNull(QStringLiteral("T")), t.isNull()) << i;
        ASSERT_EQ(rs.text(QStringLiteral("T")), t.toString()) << i;
        ASSERT_EQ(rs.value(QStringLiteral("N")).toLongLong(), i);
        ASSERT_EQ(rs.number(QStringLiteral("R")), i + 0.25);
        if (i % 5 == 0) {
            ASSERT_EQ(rs.value(QStringLiteral("B")).toByteArray(), QByteArray(i % 13, 'x')) << i;
        } else {
            ASSERT_TRUE(rs.isNull(QStringLiteral("B"))) << i;
        }
    }
    // A copy holds the same rows.
    EXPECT_EQ(copy.at(kRows - 1, 1).toLongLong(), kRows - 1);
    // Row 59998 is a multiple of neither 7 nor 11, so it holds "AÇÃO 19999", 59998 / 3 in whole
    // numbers.
    EXPECT_EQ(copy.at(kRows - 2, 0).toString(), QStringLiteral("AÇÃO %1").arg((kRows - 2) / 3));
}

TEST_F(ConnectionTest, ValuesByColumnEqualWhatTheirVariantsGive) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    c.execute(QStringLiteral("CREATE TABLE V (X)"));
    // Every kind the engine stores, and numbers kept as text.
    const QVariantList valores = {QVariant(),
                                  QVariant::fromValue<qlonglong>(7),
                                  QVariant::fromValue<qlonglong>(-3000000000LL),
                                  2.5,
                                  -1.75,
                                  QStringLiteral("12"),
                                  QStringLiteral("3.5"),
                                  QStringLiteral("abc"),
                                  QString::fromUtf8("", 0),
                                  QByteArray("9")};
    for (const QVariant& v : valores) {
        c.execute(QStringLiteral("INSERT INTO V VALUES (?)"), {v});
    }
    auto rs = c.query(QStringLiteral("SELECT X FROM V ORDER BY rowid"));
    ASSERT_EQ(rs.recordCount(), valores.size());
    for (int i = 0; !rs.atEnd(); rs.moveNext(), ++i) {
        const QVariant v = rs.value(0);
        // Each accessor, by index, by name or by row and column, must give what QVariant's own
        // conversion of value gives.
        EXPECT_EQ(rs.number(0), v.toDouble()) << i;
        EXPECT_EQ(rs.number(QStringLiteral("x")), v.toDouble()) << i;
        EXPECT_EQ(rs.numberAt(i, 0), v.toDouble()) << i;
        EXPECT_EQ(rs.text(0), rs.text(QStringLiteral("X"))) << i;
        EXPECT_EQ(rs.text(0).isNull(), v.isNull()) << i;
        const auto inteiro = rs.wholeAt(i, 0);
        // wholeAt answers only for a value stored as an integer, such as 7 and -3000000000, which
        // needs more than 32 bits; the text "12" and the reals give no value.
        EXPECT_EQ(inteiro.has_value(), v.typeId() == QMetaType::LongLong) << i;
        if (inteiro) {
            EXPECT_EQ(*inteiro, v.toLongLong()) << i;
        }
    }
    // Past the last row, number raises; numberAt raises for column 1 of a one-column result, and
    // wholeAt raises for a row equal to the count.
    EXPECT_THROW(rs.number(0), Error);
    EXPECT_THROW(rs.numberAt(0, 1), Error);
    EXPECT_THROW(rs.wholeAt(static_cast<int>(valores.size()), 0), Error);
}

}  // namespace
