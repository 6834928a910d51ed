/*
 * Checks Formata_Mascara on rows of text, mask and expected result. With @ placeholders the text
 * fills them from the right, unfilled ones become spaces and surplus characters go before the
 * mask. Unfilled & positions are dropped, a leading ! fills from the left, and a mask with no
 * placeholders gets the text in front.
 */
#include "kormov/common/formatacao/FormataMascara.h"

#include <gtest/gtest.h>

namespace {

using kormov::Formata_Mascara;

TEST(FormataMascaraTest, FillsTheMaskFromTheRight) {
    const struct {
        const char* texto;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {"12345678901", "@@@.@@@.@@@-@@", "123.456.789-01"},
        {"1234567890", "@@@.@@@.@@@-@@", " 12.345.678-90"},
        {"123", "@@@.@@@.@@@-@@", "   .   .  1-23"},
        {"", "@@@.@@@.@@@-@@", "   .   .   -  "},
        {"0", "@@@.@@@.@@@-@@", "   .   .   - 0"},
        // Too long: the extra characters go before the first placeholder.
        {"9912345678901", "@@@.@@@.@@@-@@", "99123.456.789-01"},
        {"123", "&&&&-&&", "1-23"},
        {"12345", "(@@) @@@", "(12) 345"},
        {"12", "!@@@-@", "12 - "},
        {"12345", "!@@-@@", "12-345"},
        {"abc", "---", "abc---"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Formata_Mascara(QString::fromUtf8(c.texto), QString::fromUtf8(c.mascara)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.mascara;
    }
    // The CPF mask constant must equal the pattern that the first rows use.
    EXPECT_EQ(kormov::kMascaraCPF, QStringLiteral("@@@.@@@.@@@-@@"));
}

}  // namespace
