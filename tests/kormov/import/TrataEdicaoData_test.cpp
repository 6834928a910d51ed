#include "kormov/import/TrataEdicaoData.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    int codigo;
    const char* campo;
    const char* esperado;
};

// Every shape a layout can declare, with the year 2026 as "today".
TEST(TrataEdicaoData, CadaCodigoDaSuaForma) {
    const Caso casos[] = {
        {1, "25031980", "1980/03/25"},
        {1, "  25031980 ", "1980/03/25"},  // the field is trimmed first
        {2, "19800325", "1980/03/25"},
        {3, "25/03/1980", "1980/03/25"},
        {3, "25-03-1980", "1980/03/25"},  // separators are not examined
        {4, "1980/03/25", "1980/03/25"},
        {5, "250380", "1980/03/25"},
        {6, "800325", "1980/03/25"},
        {7, "25/03/80", "1980/03/25"},
        {8, "80/03/25", "1980/03/25"},
        {9, "25-mar-1980", "1980/03/25"},
        {9, "01/fev/2020", "2020/02/01"},
        {9, "01 feb 2020", "2020/02/01"},
        {9, "25-MAR-1980", "1980/25"},  // names match in lower case only
        {9, "25-xyz-1980", "1980/25"},
        {0, "25031980", "25031980"},
        {10, "25-MAR-80", "25-MAR-80"},
        {-1, " 25031980", " 25031980"},
    };
    for (const Caso& c : casos) {
        QString data = QString::fromLatin1(c.campo);
        kormov::Trata_edicao_data(c.codigo, data, 2026);
        EXPECT_EQ(data, QLatin1String(c.esperado)) << c.codigo << " " << c.campo;
    }
}

// Two-digit years up to the current year's two digits are of this century,
// so a file of 2015 to 2026 keeps its dates.
TEST(TrataEdicaoData, AnoDeDoisDigitosGiraNoAnoCorrente) {
    const Caso casos[] = {
        {5, "010100", "2000/01/01"}, {5, "010114", "2014/01/01"},   {5, "010115", "2015/01/01"},
        {5, "010126", "2026/01/01"}, {5, "010127", "1927/01/01"},   {5, "010199", "1999/01/01"},
        {6, "150101", "2015/01/01"}, {7, "01/01/26", "2026/01/01"}, {8, "27/01/01", "1927/01/01"},
    };
    for (const Caso& c : casos) {
        QString data = QString::fromLatin1(c.campo);
        kormov::Trata_edicao_data(c.codigo, data, 2026);
        EXPECT_EQ(data, QLatin1String(c.esperado)) << c.codigo << " " << c.campo;
    }
    // The pivot moves with the year.
    QString data = QStringLiteral("010127");
    kormov::Trata_edicao_data(5, data, 2027);
    EXPECT_EQ(data, QLatin1String("2027/01/01"));
}

TEST(TrataEdicaoData, NomesDosMesesNasDuasLinguas) {
    const std::pair<const char*, const char*> meses[] = {
        {"jan", "01"}, {"fev", "02"}, {"feb", "02"}, {"mar", "03"}, {"abr", "04"},
        {"apr", "04"}, {"mai", "05"}, {"may", "05"}, {"jun", "06"}, {"jul", "07"},
        {"ago", "08"}, {"aug", "08"}, {"set", "09"}, {"sep", "09"}, {"out", "10"},
        {"oct", "10"}, {"nov", "11"}, {"dez", "12"}, {"dec", "12"},
    };
    for (const auto& [nome, mes] : meses) {
        QString data = QStringLiteral("07-") + QLatin1String(nome) + QStringLiteral("-2001");
        kormov::Trata_edicao_data(9, data, 2026);
        EXPECT_EQ(data, QStringLiteral("2001/") + QLatin1String(mes) + QStringLiteral("/07"))
            << nome;
    }
}

}  // namespace
