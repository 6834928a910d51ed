#include "platform/db/Connection.h"
#include "platform/errors/Error.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDate>
#include <QFile>

using platform::Error;
using platform::db::Connection;
using platform::db::Transaction;

namespace {

class ConnectionTest : public testsupport::ProgramFolderTest {
protected:
    QString file() const { return path(QStringLiteral("KORMOV.mdb")); }

    void makeDatabase(const QString& key) {
        Connection c;
        c.create(file(), key);
        c.execute(QStringLiteral("CREATE TABLE T (A TEXT, B INTEGER, C REAL, D TEXT)"));
    }
};

TEST_F(ConnectionTest, OpensWithTheRightKeyAndRefusesAnyOther) {
    makeDatabase(QStringLiteral("PZLWNE"));
    Connection c;
    EXPECT_NO_THROW(c.open(file(), QStringLiteral("PZLWNE")));
    EXPECT_TRUE(c.isOpen());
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
    EXPECT_FALSE(f.readAll().contains("CREATE TABLE"));
}

TEST_F(ConnectionTest, MissingFileRaisesAndCreatesNothing) {
    Connection c;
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
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("a")), QStringLiteral("O'Brien ÇÃ"));
    EXPECT_EQ(rs.text(QStringLiteral("D")), QStringLiteral("2005/01/31"));
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("C")), 1.5);
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.atEnd());
    EXPECT_THROW(rs.value(QStringLiteral("A")), Error);
}

TEST_F(ConnectionTest, RolledBackTransactionLeavesNoRow) {
    makeDatabase(QStringLiteral("k"));
    Connection c;
    c.open(file(), QStringLiteral("k"));
    {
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
    c.execute(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {hostile});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT A FROM T")).toString(), hostile);
}

}  // namespace
