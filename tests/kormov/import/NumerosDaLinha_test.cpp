/*
 * Checks kormov's text-to-number helpers against Qt's own conversion of the trimmed text, and its
 * thousands formatter against Format with "#,##0".
 */
#include "kormov/import/NumerosDaLinha.h"

#include <gtest/gtest.h>

namespace {

// Every text reads as Qt's own conversion of the trimmed text reads it.
TEST(NumerosDaLinha, LeemComoAConversaoDoQt) {
    // Covers blanks, signs, both decimal separators, an exponent, letters before, after and
    // between digits, lengths around the int and 64-bit limits, an Arabic-Indic digit and
    // non-breaking spaces around a number.
    const char16_t* textos[] = {
        u"",
        u"   ",
        u"0",
        u"0300000",
        u" 12 ",
        u"\t7\t",
        u"-5",
        u"+5",
        u"1.5",
        u"1,5",
        u"1e3",
        u"12a",
        u"a12",
        u"1 2",
        u"123456789",
        u"1234567890",
        u"999999999999999",
        u"1000000000000000",
        u"123456789012345678",
        u"1234567890123456789",
        u"99999999999999999999",
        u"٣",
        u"000000000000000000000007",
        u"2147483647",
        u"2147483648",
        u"\u00a0"
        u"42"
        u"\u00a0",
    };
    for (const char16_t* t : textos) {
        const QString texto = QString::fromUtf16(t);
        const QString aparado = texto.trimmed();
        // Each helper is compared with the Qt conversion of the trimmed text, so where Qt gives 0
        // for text it cannot read, the helper must give 0 as well.
        EXPECT_EQ(kormov::numeroDoTexto(texto), aparado.toDouble()) << texto.toStdString();
        EXPECT_EQ(kormov::inteiroLongoDoTexto(texto), aparado.toLongLong()) << texto.toStdString();
        EXPECT_EQ(kormov::inteiroDoTexto(texto), aparado.toInt()) << texto.toStdString();
    }
}

TEST(NumerosDaLinha, CapitalComoOFormatoDeMilhares) {
    // Includes negative zero, values that round to zero (±0.4), halves where the rounding
    // direction shows (2.5, -2.5, 1234.5) and magnitudes of 1e15 and 1e20.
    const double valores[] = {0,
                              -0.0,
                              1,
                              -1,
                              12,
                              123,
                              999,
                              1000,
                              -1000,
                              12345,
                              123456,
                              1234567,
                              10000,
                              400000,
                              999999999999999.0,
                              -999999999999999.0,
                              1e15,
                              2.5,
                              -2.5,
                              1234.5,
                              0.4,
                              -0.4,
                              1e20};
    for (const double v : valores) {
        EXPECT_EQ(kormov::capitalComMilhares(v), kormov::Format(v, QStringLiteral("#,##0"))) << v;
    }
}

}  // namespace
