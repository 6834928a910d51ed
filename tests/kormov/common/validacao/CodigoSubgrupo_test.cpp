/*
 * Tests that typed sub-group codes are trimmed and left-padded with zeros to thirteen ASCII
 * digits. Input that is blank, too long, or holds any non-digit is refused. Every accepted result
 * must also pass `codigoSubgrupoValido`.
 */
#include "kormov/common/validacao/CodigoSubgrupo.h"

#include <gtest/gtest.h>

namespace {

struct CasoCodigo {
    const char* digitado;
    const char* esperado;  // nullptr: refused
};

TEST(CodigoSubgrupo, NormalizaOQueFoiDigitado) {
    // Nine nines are expected to become thirteen nines, while ten nines are padded with zeros like
    // any other code.
    const CasoCodigo casos[] = {
        {"7", "0000000000007"},
        {"123456789012", "0123456789012"},
        {"1234567890123", "1234567890123"},
        {" 1234567890123 ", "1234567890123"},
        {"999999999", "9999999999999"},
        {"9999999999999", "9999999999999"},
        {"9999999999", "0009999999999"},
        {"", nullptr},
        {"   ", nullptr},
        {"12345678901234", nullptr},
        {"12345678a0123", nullptr},
        {"1' OR '1'='1", nullptr},
        {"../../etc", nullptr},
        {"１２３", nullptr},  // full-width digits are not the code's digits
    };
    for (const CasoCodigo& caso : casos) {
        const auto codigo = kormov::normalizaCodigoSubgrupo(QString::fromUtf8(caso.digitado));
        // A null expectation means the result must be empty.
        if (caso.esperado == nullptr) {
            EXPECT_FALSE(codigo.has_value()) << caso.digitado;
        } else {
            ASSERT_TRUE(codigo.has_value()) << caso.digitado;
            EXPECT_EQ(*codigo, QString::fromLatin1(caso.esperado)) << caso.digitado;
            EXPECT_TRUE(kormov::codigoSubgrupoValido(*codigo));
        }
    }
}

TEST(CodigoSubgrupo, SoTrezeDigitosSaoUmCodigo) {
    EXPECT_TRUE(kormov::codigoSubgrupoValido(QStringLiteral("0123456780001")));
    // The rejects are 12 and 14 digits, a letter, a trailing carriage return and a slash. This
    // shows the check takes no trimming and exactly thirteen digits.
    for (const char* invalido : {"", "012345678000", "01234567800012", "012345678000A",
                                 "0123456780001\r", "012345678/001"}) {
        EXPECT_FALSE(kormov::codigoSubgrupoValido(QString::fromLatin1(invalido))) << invalido;
    }
}

}  // namespace
