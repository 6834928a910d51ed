/*
 * Checks how Exibe_valores turns a plan's coverage list into capital boxes, given a flag that is
 * false for a spouse, the entry mode and the scale type. Each box is reduced to a string by resumo
 * so that one list comparison covers the visibility, label and lock of every box at once.
 */
#include "kormov/movement/CaixasCapital.h"
#include "kormov/common/regras/CoberturasPlano.h"
#include "kormov/movement/EstadoDigitacao.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kormov {
namespace {

// Every coverage here is number 19 with a default capital range of 0..1. Only the branch,
// description and two flags vary.
CoberturaPlano cobertura(qint16 ramo, const char* descricao, const char* principal,
                         const char* obrigatoria, double minimo = 0, double maximo = 1) {
    CoberturaPlano c;
    c.Ramo = ramo;
    c.Cobertura = 19;
    c.Descricao = QString::fromLatin1(descricao);
    c.Flag_Principal = QString::fromLatin1(principal);
    c.Flag_Obrigatoria = QString::fromLatin1(obrigatoria);
    c.Capital_Minimo = minimo;
    c.Capital_Maximo = maximo;
    return c;
}

// "label" of each shown box, "*" when locked, "-" for a box not shown.
QStringList resumo(const std::vector<CaixaCapital>& caixas) {
    // The expected labels start with a space because the box's rotulo does.
    QStringList t;
    for (const auto& c : caixas) {
        t << (c.visivel ? c.rotulo + (c.habilitada ? QString() : QStringLiteral("*"))
                        : QStringLiteral("-"));
    }
    return t;
}

TEST(CaixasCapital, MainAndOptionalCoveragesAreShownMandatoryOnesNot) {
    CoberturasPlano lista;
    // The first item is main and mandatory, IEA is mandatory only, HO is optional, and SERV has
    // branch 0.
    lista.Itens = {cobertura(930, "MN", "S", "S", 1000, 5000), cobertura(930, "IEA", "N", "S"),
                   cobertura(930, "HO", "N", "N"), cobertura(0, "SERV", "N", "N")};
    EXPECT_EQ(resumo(Exibe_valores(lista, true, modo::kIncluir, QStringLiteral("CG"))),
              (QStringList{" MN", "-", " HO", " SERV"}));
    // The scale fixes the main capital: equal limits or a salary-multiple scale.
    for (const char* escala : {"CGMS", "MS", "FEMS"}) {
        // Any of these scale types locks the main box even though its limits differ.
        EXPECT_EQ(resumo(Exibe_valores(lista, true, modo::kIncluir, QString::fromLatin1(escala))),
                  (QStringList{" MN*", "-", " HO", " SERV"}))
            << escala;
    }
    // item is 1-based, so this is MN. A maximum of 1000 now equals its minimum of 1000, which
    // locks it under "CG" as well.
    lista.item(1).Capital_Maximo = 1000;
    EXPECT_EQ(resumo(Exibe_valores(lista, true, modo::kAlterar, QStringLiteral("CG"))),
              (QStringList{" MN*", "-", " HO", " SERV"}));
    // A spouse, or an exclusion: only coverages without a branch stay open.
    EXPECT_EQ(resumo(Exibe_valores(lista, false, modo::kIncluir, QStringLiteral("CG"))),
              (QStringList{" MN*", "-", " HO*", " SERV"}));
    // SERV's branch is 0, so it is the only box left open.
    EXPECT_EQ(resumo(Exibe_valores(lista, true, modo::kExcluir, QStringLiteral("CG"))),
              (QStringList{" MN*", "-", " HO*", " SERV"}));
}

// Eleven items give eleven boxes, and the last one is still shown and enabled.
TEST(CaixasCapital, AsManyBoxesAsThePlanHasCoverages) {
    CoberturasPlano lista;
    for (int i = 0; i < 11; ++i) {
        lista.Itens.push_back(cobertura(930, "X", i == 0 ? "S" : "N", "N", 0, 9));
    }
    const auto caixas = Exibe_valores(lista, true, modo::kIncluir, QStringLiteral("CG"));
    ASSERT_EQ(caixas.size(), 11u);
    EXPECT_TRUE(caixas[10].visivel);
    EXPECT_TRUE(caixas[10].habilitada);
}

}  // namespace
}  // namespace kormov
