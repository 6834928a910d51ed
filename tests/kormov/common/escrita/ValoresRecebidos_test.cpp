/*
 * Tests kormov::inteiroRecebido against a table of texts and bit widths. Each row gives either the
 * number the text must read as, or the error number that the thrown platform::Error must carry.
 * The rows show that leading zeros, surrounding ASCII spaces and a leading + or - sign are
 * accepted. Values past the signed 16- or 32-bit bound raise kErroEstouro. Empty or blank text,
 * inner spaces, a decimal point, non-ASCII digits or a leading no-break space raise
 * kErroTiposIncompativeis.
 */
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/escrita/FieldValues.h"
#include "platform/errors/Error.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// erro is read only when esperado is empty; rows that must succeed leave it 0.
struct CasoInteiro {
    const char16_t* texto;
    int bits;
    std::optional<qint32> esperado;  // none: raises `erro`
    int erro;
};

// Plain digits, the common field, and every other form the reading allows or
// refuses, on both sides of each width's bound.
TEST(ValoresRecebidos, InteiroRecebidoLeDigitosSinalBrancosELimites) {
    const CasoInteiro casos[] = {
        {u"0", 32, 0, 0},
        {u"00012", 32, 12, 0},
        {u"7", 16, 7, 0},
        {u"32767", 16, 32767, 0},
        {u"000032767", 16, 32767, 0},
        {u"32768", 16, std::nullopt, kormov::kErroEstouro},
        {u"999999999", 32, 999999999, 0},
        {u"2147483647", 32, 2147483647, 0},
        {u"02147483647", 32, 2147483647, 0},
        {u"2147483648", 32, std::nullopt, kormov::kErroEstouro},
        {u" 12 ", 32, 12, 0},
        {u"+5", 32, 5, 0},
        {u"-3", 16, -3, 0},
        {u"-32768", 16, -32768, 0},
        {u"-32769", 16, std::nullopt, kormov::kErroEstouro},
        {u"", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"    ", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"1a", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"1 2", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"12.0", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"\uFF11\uFF12", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"\u0661", 32, std::nullopt, kormov::kErroTiposIncompativeis},
        {u"\u00A012", 32, std::nullopt, kormov::kErroTiposIncompativeis},
    };
    for (const CasoInteiro& caso : casos) {
        const QString texto = QString::fromUtf16(caso.texto);
        SCOPED_TRACE(texto.toStdString());
        if (caso.esperado) {
            EXPECT_EQ(kormov::inteiroRecebido(texto, caso.bits), *caso.esperado);
            continue;
        }
        try {
            kormov::inteiroRecebido(texto, caso.bits);
            // Reaching this line means the call returned instead of throwing; an exception of any
            // other type escapes the catch and gtest reports it as a failure.
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), caso.erro);
        }
    }
}

}  // namespace
