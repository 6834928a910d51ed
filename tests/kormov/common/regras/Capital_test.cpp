/*
 * Tests three capital rules. Obtem_Limites_Escala picks a scale row by the plan's scale type and
 * writes that row's minimum, maximum and salary multiple into ctx.Limites_Escala. Calcula_Capital
 * turns those limits and a salary into a capital. Calcula_Capital_Cobertura derives a coverage
 * capital as a percentage of the main capital, kept within stored limits. Rows are written through
 * the RegrasPlanoTest fixture helpers for kGrupo1 or kGrupo2 before the rules are called.
 */
#include "kormov/common/regras/Capital.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>

namespace {

class EscalaTest : public testsupport::RegrasPlanoTest {
protected:
    // Each plan number exercises one scale type. Neighbouring rows meet at band edges, such as
    // ages 40 and 41 or salaries 1000 and 1000.01, so each boundary can be tested.
    void SetUp() override {
        RegrasPlanoTest::SetUp();
        // The minimum capital of each row tells which row was taken.
        const Escala linhas[] = {
            {.plano = 1, .cargo = "GERENTE", .capmin = 100, .capmax = 1000},
            {.plano = 1, .cargo = "ANALISTA", .capmin = 200, .capmax = 2000},
            {.plano = 2, .cargo = "GERENTE", .multsal = 3, .capmin = 210, .capmax = 2100},
            {.plano = 3, .cargo = "GERENTE", .idadeMin = 18, .idadeMax = 40, .capmin = 301},
            {.plano = 3, .cargo = "GERENTE", .idadeMin = 41, .idadeMax = 65, .capmin = 302},
            {.plano = 3, .cargo = "ANALISTA", .idadeMin = 18, .idadeMax = 40, .capmin = 303},
            {.plano = 4, .idadeMin = 18, .idadeMax = 40, .capmin = 401},
            {.plano = 4, .idadeMin = 41, .idadeMax = 65, .capmin = 402},
            {.plano = 5, .idadeMin = 18, .idadeMax = 65, .multsal = 2.5, .capmin = 501},
            {.plano = 6, .salarioMin = 0, .salarioMax = 1000, .capmin = 601},
            {.plano = 6, .salarioMin = 1000.01, .salarioMax = 5000, .capmin = 602},
            {.plano = 7, .salarioMin = 0, .salarioMax = 100, .multsal = 2, .capmin = 701},
            {.plano = 8, .multsal = 4, .capmin = 801, .capmax = 90000},
            {.plano = 9, .capmin = 901, .capmax = 901},
            {.plano = 10, .capmin = 1001},
        };
        for (const auto& e : linhas) {
            escala(kGrupo1, e);
        }
        // A row of the same plan in kGrupo2 shows that the lookup is limited to the sub-group
        // passed in.
        escala(kGrupo2, {.plano = 8, .capmin = 9999});
    }
};

TEST_F(EscalaTest, CadaTipoDeEscalaAchaSuaLinha) {
    struct Caso {
        const char* tipo;
        int plano, idade;
        const char* cargo;
        double salario;
        double capmin;
    };
    // A capmin of 0 means no row matched. Job titles match without regard to case, bands include
    // both ends, and a value past every band, such as age 66 or salary 5000.5, finds nothing. FSMS
    // with salary 99999 still finds plan 7's row, even though its band ends at 100.
    const Caso casos[] = {
        {"CG", 1, 30, "GERENTE", 0, 100},
        {"CG", 1, 30, "analista", 0, 200},
        {"CG", 1, 30, "DIRETOR", 0, 0},
        {"CG", 1, 30, "X' OR '1'='1", 0, 0},  // a job title is only ever a value
        {"CGMS", 2, 30, "GERENTE", 0, 210},
        {"CGFE", 3, 18, "GERENTE", 0, 301},
        {"CGFE", 3, 40, "GERENTE", 0, 301},
        {"CGFE", 3, 41, "GERENTE", 0, 302},
        {"CGFE", 3, 41, "ANALISTA", 0, 0},  // the band exists, but for another job title
        {"CGFE", 3, 17, "GERENTE", 0, 0},
        {"FE", 4, 40, "", 0, 401},
        {"FE", 4, 41, "", 0, 402},
        {"FE", 4, 65, "", 0, 402},
        {"FE", 4, 66, "", 0, 0},
        {"FEMS", 5, 65, "", 0, 501},
        {"FS", 6, 0, "", 1000, 601},
        {"FS", 6, 0, "", 1000.01, 602},
        {"FS", 6, 0, "", 5000, 602},
        {"FS", 6, 0, "", 5000.5, 0},
        {"FSMS", 7, 0, "", 99999, 701},
        {"MS", 8, 0, "", 0, 801},
        {"CP", 9, 0, "", 0, 901},
        {"PC", 10, 0, "", 0, 1001},
    };
    for (const auto& c : casos) {
        // All three limits are preset to 1, so a 0 afterwards proves the call cleared them rather
        // than left them unchanged.
        ctx.Limites_Escala = {1, 1, 1};
        ctx.Dados_Plano.PLA_TIPO_ESCALA = QString::fromLatin1(c.tipo);
        kormov::Obtem_Limites_Escala(ctx, kGrupo1, static_cast<qint16>(c.plano),
                                     static_cast<qint16>(c.idade), QString::fromLatin1(c.cargo),
                                     c.salario);
        EXPECT_EQ(ctx.Limites_Escala.CAPMIN, c.capmin)
            << c.tipo << " " << c.idade << " " << c.cargo << " " << c.salario;
        // When nothing matches, the maximum and the multiple are zeroed along with the minimum.
        if (c.capmin == 0) {
            EXPECT_EQ(ctx.Limites_Escala.CAPMAX, 0);
            EXPECT_EQ(ctx.Limites_Escala.MULTSAL, 0);
        }
    }
}

TEST_F(EscalaTest, LinhaTrazOsTresValoresEFSGuardaOSalario) {
    ctx.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("MS");
    // A single matching MS row supplies all three values together: 801, 90000 and 4.
    kormov::Obtem_Limites_Escala(ctx, kGrupo1, 8, 0, QString(), 0);
    EXPECT_EQ(ctx.Limites_Escala.CAPMIN, 801);
    EXPECT_EQ(ctx.Limites_Escala.CAPMAX, 90000);
    EXPECT_EQ(ctx.Limites_Escala.MULTSAL, 4);

    // The same plan and type in kGrupo2 returns that group's own row.
    kormov::Obtem_Limites_Escala(ctx, kGrupo2, 8, 0, QString(), 0);
    EXPECT_EQ(ctx.Limites_Escala.CAPMIN, 9999);

    ctx.Valores_Capital.Salario_Calculo = 0;
    ctx.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("FS");
    // An FS lookup also stores the salary it was given, 2500, as the calculation salary.
    kormov::Obtem_Limites_Escala(ctx, kGrupo1, 6, 0, QString(), 2500);
    EXPECT_EQ(ctx.Valores_Capital.Salario_Calculo, 2500);
}

TEST(CalculaCapital, MultiploLimitesECapitalFixo) {
    struct Caso {
        double multsal, salario, capmin, capmax, capitalEntrada, esperado;
    };
    // With a multiple, capital is salary × multsal rounded half up, so 2 × 1000.25 = 2000.5 gives
    // 2001. It is then raised to capmin, so 3 × 100 = 300 becomes 1000, and cut to capmax, so 40 ×
    // 5000 becomes 100000. With a multiple of 0, the incoming capital of 25000 is kept unless
    // capmin is higher, as with 30000.
    const Caso casos[] = {
        {3, 1000.50, 1000, 100000, 0, 3002},  // 3001.5 rounds up
        {2, 1000.25, 1000, 100000, 0, 2001},
        {3, 100, 1000, 100000, 0, 1000},
        {40, 5000, 1000, 100000, 0, 100000},
        {3, 1000, 0, 0, 0, 0},
        {3, 1000, 1000, 0, 0, 0},  // a maximum of 0 caps too
        {0, 1000, 1000, 100000, 25000, 25000},
        {0, 1000, 30000, 30000, 25000, 30000},
        {3, 1000, 30000, 30000, 25000, 30000},
    };
    kormov::Contexto ctx;
    for (const auto& c : casos) {
        // The braces fill CAPMIN, CAPMAX and MULTSAL in that order.
        ctx.Limites_Escala = {c.capmin, c.capmax, c.multsal};
        double capital = c.capitalEntrada;
        // capital is both the input and the result.
        kormov::Calcula_Capital(ctx, c.salario, capital);
        EXPECT_EQ(capital, c.esperado) << c.multsal << " x " << c.salario;
    }
}

class CapitalCoberturaTest : public testsupport::RegrasPlanoTest {};

TEST_F(CapitalCoberturaTest, PercentualDentroDosLimites) {
    // nulo is a null double QVariant, so the limit row written for 930/57 has no stored minimum.
    const QVariant nulo(QMetaType::fromType<double>());
    struct Linha {
        int ramo, cob;
        double perc;
        bool temLimite;
        QVariant minimo;
        double maximo;
    };
    const Linha linhas[] = {
        {930, 19, 50, true, 0, 80000},     {930, 27, 50, true, 0, 0},
        {930, 35, 10, true, 20000, 50000}, {930, 43, 50, false, 0, 0},
        {930, 57, 10, true, nulo, 50000},  {817, 27, 50, true, 0, 1000},
        {817, 35, 50, true, 0, 100000},
    };
    for (const auto& l : linhas) {
        cobertura(kGrupo1, {.tipo = 2, .ramo = l.ramo, .cob = l.cob, .perc = l.perc});
        if (l.temLimite) {
            // The fourth argument is the person type the limit applies to: 2 for these rows, 1 for
            // 817/55 below.
            limite(kGrupo1, 1, 2, l.ramo, l.cob, l.minimo, l.maximo);
        }
    }
    // A percentage of a past invoice only, and a limit of the titular only.
    cobertura(kGrupo1, {.tipo = 2, .ramo = 817, .cob = 51, .perc = 50, .fatura = 4});
    limite(kGrupo1, 1, 2, 817, 51, 0, 100000);
    cobertura(kGrupo1, {.tipo = 2, .ramo = 817, .cob = 55, .perc = 50});
    limite(kGrupo1, 1, 1, 817, 55, 0, 100000);

    struct Caso {
        int ramo, cob;
        const char* base;
        const char* cobertura;
        double calculo;  // 777: left as it was
    };
    // Capital_Cobertura is the percentage of Capital_Principal kept within the limits, written
    // with dots between thousands. Capital_Calculo holds the same amount as a number. "100.000"
    // and "100000" both read as 100000. For 930/35, 10% gives 10000, which is raised to the
    // minimum 20000. A maximum of 0 yields 0. "1.500,5" reads as 1500.5, half of which is 750.25,
    // shown as 750.
    const Caso casos[] = {
        {930, 19, "100.000", "50.000", 50000}, {930, 19, "100000", "50.000", 50000},
        {930, 27, "100.000", "0", 0},          {930, 35, "100.000", "20.000", 20000},
        {930, 57, "100.000", "10.000", 10000},  // no minimum stored: no floor
        {817, 27, "1.500,5", "750", 750},      {817, 35, "1001", "501", 501},  // 500.5 rounds up
        {930, 43, "100.000", "0", 777},                                        // no limit row
        {930, 56, "100.000", "0", 777},                                        // no percentage row
        {817, 51, "100.000", "0", 777},  // percentage of a past invoice only
        {817, 55, "100.000", "0", 777},  // limit of another person type
    };
    for (const auto& c : casos) {
        // Capital_Cobertura is reset to "0" even when no rows match, while Capital_Calculo then
        // keeps its preset value.
        ctx.Valores_Capital.Capital_Calculo = 777;
        ctx.Valores_Capital.Capital_Cobertura = QStringLiteral("x");
        ctx.Valores_Capital.Capital_Principal = QString::fromLatin1(c.base);
        kormov::Calcula_Capital_Cobertura(ctx, kGrupo1, 1, 2, c.ramo, c.cob);
        EXPECT_EQ(ctx.Valores_Capital.Capital_Cobertura, QString::fromLatin1(c.cobertura))
            << c.ramo << "/" << c.cob;
        EXPECT_EQ(ctx.Valores_Capital.Capital_Calculo, c.calculo) << c.ramo << "/" << c.cob;
    }
}

}  // namespace
