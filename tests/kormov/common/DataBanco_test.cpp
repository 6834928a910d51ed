/*
 * Compares kormov::dataBanco with QDate::fromString in yyyy/MM/dd form across many inputs: stored
 * date texts, texts followed by a time, impossible days and months, other separators, a short day
 * with a long year part, empty and null values, and a QDate value. For text input it also checks
 * that the result equals parsing only the first ten characters, so a trailing time never changes
 * the date.
 */
#include "kormov/common/DataBanco.h"

#include <gtest/gtest.h>

namespace {

// The quick reading gives what the date parser gives, for the stored form and
// for every text it must leave to the parser.
TEST(DataBancoTest, ReadsAsTheParserDoes) {
    const struct {
        QVariant valor;
        QDate esperada;
    } casos[] = {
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
        // Only text input has a parser equivalent; the null variant and the QDate case are checked
        // by value alone above.
        if (c.valor.typeId() == QMetaType::QString) {
            EXPECT_EQ(kormov::dataBanco(c.valor),
                      QDate::fromString(c.valor.toString().left(10), QStringLiteral("yyyy/MM/dd")));
        }
    }
}

}  // namespace
