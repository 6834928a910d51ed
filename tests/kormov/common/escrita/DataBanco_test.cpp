/*
 * Checks two readers of stored dates against Qt's date parsing. dataBanco must give the same QDate
 * as QDate::fromString on the first ten characters under yyyy/MM/dd. dataGravada also takes
 * dashes, QDateTime values and QDate values. Each test walks a table of Caso entries, each a value
 * and its expected date, where an invalid QDate marks input that must be refused.
 */
#include "kormov/common/escrita/DataBanco.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

struct Caso {
    QVariant valor;
    QDate esperada;
};

// The quick reading gives what the date parser gives, for the stored form and
// for every text it must leave to the parser.
TEST(DataBancoTest, ReadsAsTheParserDoes) {
    // Impossible days and months, dashes and unseparated digits all expect an invalid date. The
    // 2026/1/310 row takes its expectation from the parser itself, whatever that parser gives.
    const Caso casos[] = {
        {QStringLiteral("2026/01/31"), QDate(2026, 1, 31)},
        {QStringLiteral("2026/01/31 00:00:00"), QDate(2026, 1, 31)},
        {QStringLiteral("0999/12/01"), QDate(999, 12, 1)},
        {QStringLiteral("2026/02/30"), QDate()},
        {QStringLiteral("2026/13/01"), QDate()},
        {QStringLiteral("2026/00/10"), QDate()},
        {QStringLiteral("2026-01-31"), QDate()},
        {QStringLiteral("2026/1/310"),
         QDate::fromString(QStringLiteral("2026/1/310"), QStringLiteral("yyyy/MM/dd"))},
        {QStringLiteral("20260131"), QDate()},
        {QStringLiteral(""), QDate()},
        {QVariant(), QDate()},
        {QDate(2010, 3, 1), QDate(2010, 3, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(kormov::dataBanco(c.valor), c.esperada);
        // Only text values get the second check. The left(10) cut drops a trailing time, so
        // 2026/01/31 00:00:00 is read as 2026/01/31.
        if (c.valor.typeId() == QMetaType::QString) {
            EXPECT_EQ(kormov::dataBanco(c.valor),
                      QDate::fromString(c.valor.toString().left(10), QStringLiteral("yyyy/MM/dd")));
        }
    }
}

// The windows' reading takes both separators, a date-time and a date value.
TEST(DataBancoTest, DataGravadaTakesSlashesAndDashes) {
    const Caso casos[] = {
        {QStringLiteral("2026/01/31"), QDate(2026, 1, 31)},
        {QStringLiteral("2026-01-31 10:00:00"), QDate(2026, 1, 31)},
        {QDateTime(QDate(2010, 3, 1), QTime(8, 30)), QDate(2010, 3, 1)},
        {QDate(2010, 3, 1), QDate(2010, 3, 1)},
        {QStringLiteral("2026-02-30"), QDate()},
        {QStringLiteral("31/01/2026"), QDate()},
        {QStringLiteral(""), QDate()},
        {QVariant(), QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(kormov::dataGravada(c.valor), c.esperada);
    }
}

}  // namespace
