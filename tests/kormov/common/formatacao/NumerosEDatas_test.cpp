/*
 * Tests the number, date and serial-day formatting of NumerosEDatas and the half-away-from-zero
 * rounding arredonda. Number patterns use '.' to group thousands and ',' as the decimal point; '#'
 * drops a digit and '0' keeps it. Two local helpers round by writing and reading decimal text, and
 * arredonda must match them value for value, down to the sign of zero.
 */
#include "kormov/common/formatacao/NumerosEDatas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One formatting row: the value, the pattern passed to Format and the exact text expected.
struct CasoNumero {
    double valor;
    const char* padrao;
    const char* esperado;
};

// 999.5 with '#,##0' first rounds to 1000, then grouping gives '1.000'. With only '#'
// placeholders, zero prints as empty, and '0.##' on 3 keeps the trailing comma.
TEST(NumerosEDatas, NumerosComSeparadoresBrasileiros) {
    const CasoNumero casos[] = {
        {1234567.891, "#,##0", "1.234.568"},
        {0, "#,##0", "0"},
        {999.5, "#,##0", "1.000"},
        {1234.5, "###,##0.00", "1.234,50"},
        {-1234.567, "#,##0.00", "-1.234,57"},
        {0.5, "##0.00", "0,50"},
        {12.5, "###.00", "12,50"},
        {0.5, "###.00", ",50"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1,01"},
        {99.995, "0.00", "100,00"},
        {-0.001, "0.00", "0,00"},
        {1e-20, "0.00", "0,00"},
        {38485, "00000000", "00038485"},
        {7, "0000", "0007"},
        {123456789012.0, "000000000000", "123456789012"},
        {0, "#,###", ""},
        {5, "###,000", "005"},
        {12345, "###,000", "12.345"},
        {1234, "#########", "1234"},
        {0, "#########", ""},
        {1234567, "###,###,###", "1.234.567"},
        {1234567.5, "##,###,##0.00", "1.234.567,50"},
        {3, "0.##", "3,"},
        {3.25, "0.0#", "3,25"},
        {3.2, "0.0#", "3,2"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(kormov::Format(c.valor, QString::fromUtf8(c.padrao)),
                  QString::fromUtf8(c.esperado))
            << c.valor << " " << c.padrao;
    }
}

struct CasoData {
    const char* padrao;
    const char* esperado;
};

// Patterns are case-insensitive, and mm right after hh reads as minutes, so 'yyyymmddhhmm' ends in
// '0907'. Single d and m drop the padding, and an invalid QDate formats as an empty string.
TEST(NumerosEDatas, DatasEHoras) {
    const QDateTime momento(QDate(2005, 5, 13), QTime(9, 7, 5));
    const CasoData casos[] = {
        {"dd/mm/yyyy", "13/05/2005"},
        {"yyyy/mm/dd", "2005/05/13"},
        {"ddmmyyyy", "13052005"},
        {"mmdd", "0513"},
        {"yyyymmddhhnnss", "20050513090705"},
        {"yyyymmddhhmm", "200505130907"},
        {"dd/mm/yyyy hh:mm:ss", "13/05/2005 09:07:05"},
        {"hh:mm:ss", "09:07:05"},
        {"d/m/yy", "13/5/05"},
        {"DD/MM/YYYY", "13/05/2005"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(kormov::Format(momento, QString::fromUtf8(c.padrao)),
                  QString::fromUtf8(c.esperado))
            << c.padrao;
    }
    EXPECT_EQ(kormov::Format(QDate(2005, 5, 13), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("13/05/2005"));
    EXPECT_EQ(kormov::Format(QTime(23, 59, 1), QStringLiteral("hh:mm:ss")),
              QStringLiteral("23:59:01"));
    EXPECT_EQ(kormov::Format(QDate(), QStringLiteral("dd/mm/yyyy")), QString());
}

// 1.005 and 2.675 still round up because, as in arredondaComoAntes below, the rounding works on 15
// significant digits, where they read as exact halves.
TEST(NumerosEDatas, ArredondaMetadesParaLongeDoZero) {
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1.005, 2, 1.01},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {2.675, 2, 2.68},
        {1.4999, 0, 1},
        {1234.56785, 4, 1234.5679},
        {1234.5678, 4, 1234.5678},
        {0, 2, 0},
        {99.995, 2, 100},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(kormov::arredonda(c.valor, c.casas), c.esperado) << c.valor;
    }
}

// Whole numbers of up to 15 digits skip the rounding's digit work: they come
// back as they are (a negative zero as zero) and are written with the same
// digits, checked against the rounding done the long way.
double arredondaPeloTexto(double valor, int casas) {
    // Writes the magnitude in fixed notation with casas decimals, reads it back and restores the
    // sign. -0.0 fails valor < 0, so it returns +0; a whole value of up to 15 digits comes back
    // unchanged.
    char buffer[64];
    const auto fim = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor),
                                   std::chars_format::fixed, casas);
    double magnitude = 0;
    std::from_chars(buffer, fim.ptr, magnitude);
    return valor < 0 ? -magnitude : magnitude;
}

TEST(NumerosEDatas, InteirosVoltamComoSao) {
    const double valores[] = {0,
                              -0.0,
                              1,
                              -7,
                              300000,
                              4000000,
                              1e14,
                              -1e14,
                              999999999999999.0,
                              -999999999999999.0,
                              123456789012345.0,
                              1e15};
    for (const double v : valores) {
        // Each value is tried at several decimal counts; the second check rejects a zero whose
        // sign bit is set.
        for (const int casas : {0, 1, 2, 4}) {
            const double r = kormov::arredonda(v, casas);
            EXPECT_EQ(r, arredondaPeloTexto(v, casas)) << v << " " << casas;
            EXPECT_FALSE(std::signbit(r) && r == 0) << v << " " << casas;
        }
    }
    const CasoNumero casos[] = {
        {999999999999999.0, "#,##0", "999.999.999.999.999"},
        {-999999999999999.0, "#,##0.00", "-999.999.999.999.999,00"},
        {1e15, "#,##0", "1.000.000.000.000.000"},
        {123456789012345.0, "0.0000", "123456789012345,0000"},
        {-0.0, "0.00", "0,00"},
        {-5, "#,##0.00", "-5,00"},
        {300000, "#,##0", "300.000"},
        {0, "0", "0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(kormov::Format(c.valor, QString::fromLatin1(c.padrao)),
                  QString::fromLatin1(c.esperado))
            << c.valor << " " << c.padrao;
    }
}

// The rounding as it was first written (strings cut and read back), kept to
// compare the cheaper one with, value for value.
double arredondaComoAntes(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    decimals = std::max(decimals, 0);
    std::string result;
    const double magnitude = std::fabs(value);
    if (magnitude != 0.0) {
        char buffer[64];
        // Scientific notation with 14 fraction digits gives 15 significant digits. The mantissa
        // keeps them without the dot, so 1.005 gives '100500000000000' with exponent 0.
        const auto done = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                        std::chars_format::scientific, 14);
        const std::string text(buffer, done.ptr);
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);
        const int exponent = std::stoi(text.substr(e + 1));
        // keep counts the mantissa digits left of the cut: for 1.005 at 2 decimals, 0 + 1 + 2 = 3.
        // A negative keep means the value is below half the last place, so result stays empty and
        // reads as zero, as for 1e-20.
        const int keep = exponent + 1 + decimals;
        if (keep >= 0) {
            if (keep >= static_cast<int>(mantissa.size())) {
                mantissa.append(static_cast<size_t>(keep) - mantissa.size(), '0');
                result = mantissa;
            } else {
                // Only the first dropped digit decides, so '100' becomes '101'. The leading '0'
                // gives a carry room to grow: 99.995 at 2 decimals turns '09999' into '10000'.
                const bool roundUp = mantissa[static_cast<size_t>(keep)] >= '5';
                result = "0" + mantissa.substr(0, static_cast<size_t>(keep));
                if (roundUp) {
                    size_t i = result.size();
                    while (i > 0) {
                        --i;
                        if (result[i] == '9') {
                            result[i] = '0';
                        } else {
                            ++result[i];
                            break;
                        }
                    }
                }
            }
        }
    }
    const size_t first = result.find_first_not_of('0');
    result = first == std::string::npos ? std::string() : result.substr(first);
    // Padding to decimals + 1 digits leaves a digit before the point: 1e-20 at 2 decimals gives
    // '000', read as 0.000.
    const size_t minimum = static_cast<size_t>(decimals) + 1;
    if (result.size() < minimum) {
        result.insert(0, minimum - result.size(), '0');
    }
    // The point goes before the last decimals digits and a '0' is appended, so '10000' at 2
    // decimals reads as 100.000 and '3' at 0 decimals as 3.0.
    const std::string texto = result.substr(0, result.size() - static_cast<size_t>(decimals)) +
                              "." + result.substr(result.size() - static_cast<size_t>(decimals)) +
                              "0";
    double lido = 0.0;
    std::from_chars(texto.data(), texto.data() + texto.size(), lido);
    // The sign is restored after reading, so -1e-20 gives -0.0 while -0.0 gives +0.
    return value < 0 ? -lido : lido;
}

TEST(NumerosEDatas, ArredondaComoAntesValorAValor) {
    // Salaries times multiples, cents, halves, tiny and huge values, both signs.
    std::vector<double> valores = {
        0.5,    1.5,        2.5,  -2.5,   0.05,    0.005,  1.005,   30001.7,    300017.5, 1e-20,
        -1e-20, 1e15 + 0.5, 1e16, 1.5e17, 9.99995, 99.995, 0.49999, 1234.56785, -0.0};
    // A linear congruential step with a fixed seed, so every run tries the same 40000 generated
    // values besides the listed ones.
    unsigned long long semente = 12345;
    for (int i = 0; i < 20000; ++i) {
        semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
        // base takes the top 53 bits as a fraction in [0, 1). It is scaled by 10 to a power from
        // -8 to 15, with signs alternating.
        const double base = static_cast<double>(semente >> 11) / static_cast<double>(1ULL << 53);
        const int escala = static_cast<int>((semente >> 3) % 24) - 8;
        valores.push_back((i % 2 == 0 ? 1 : -1) * base * std::pow(10.0, escala));
        // Cents of a salary times a multiple, as the capital routines give them.
        valores.push_back(static_cast<double>(semente % 100000000) / 100 *
                          static_cast<double>(1 + semente % 40));
    }
    for (const double v : valores) {
        for (const int casas : {0, 1, 2, 4}) {
            const double agora = kormov::arredonda(v, casas);
            const double antes = arredondaComoAntes(v, casas);
            ASSERT_EQ(agora, antes) << v << " " << casas;
            ASSERT_EQ(std::signbit(agora), std::signbit(antes)) << v << " " << casas;
        }
    }
}

// 1899-12-30 is day 0, so 1900-01-01 is day 2, and an invalid date writes as '00000000'. Reading
// also accepts fewer than eight digits. It rejects empty or blank text, non-digits, a sign and
// nine digits with an invalid date.
TEST(NumerosEDatas, SerialDeDias) {
    EXPECT_EQ(kormov::inicioSerial(), QDate(1899, 12, 30));
    const struct {
        QDate data;
        const char* serial;
    } casos[] = {
        {QDate(2005, 5, 13), "00038485"},
        {QDate(1899, 12, 30), "00000000"},
        {QDate(1900, 1, 1), "00000002"},
        {QDate(2026, 12, 14), "00046370"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(kormov::serialData(c.data), QString::fromUtf8(c.serial));
        EXPECT_EQ(kormov::dataDoSerial(QString::fromUtf8(c.serial)), c.data);
    }
    EXPECT_EQ(kormov::serialData(QDate()), QStringLiteral("00000000"));
    EXPECT_EQ(kormov::dataDoSerial(QStringLiteral("38485")), QDate(2005, 5, 13));
    for (const char* ruim : {"", "   ", "0003848a", "-0000001", "000384850"}) {
        EXPECT_FALSE(kormov::dataDoSerial(QString::fromUtf8(ruim)).isValid()) << ruim;
    }
}

}  // namespace
