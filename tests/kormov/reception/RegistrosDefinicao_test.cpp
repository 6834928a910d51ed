/*
 * Tests how the reception stores a subgroup's plan definition records into PLANO, PLANO_COBERTURA,
 * PLANO_LIMITE_COB, ESCALA and the coverage catalogue. The fixture methods below read each table
 * back as ordered rows, so each expectation compares a whole table. definicaoNova builds one
 * new-layout file that two tests share. Other tests cover the old layout's percentage slots and
 * plan limits, the plan ages left in ctx.Dados_Plano, a second load that replaces the first, and a
 * duplicate coverage that rolls the whole load back.
 */
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ArquivoRecebidoTeste;
using Cob = ArquivoRecebidoTeste::Cobertura;

class RegistrosDefinicaoTest : public testsupport::RecepcaoTest {
protected:
    // Ordered by plan number, so the two plans of definicaoNova come back as plan 1 then plan 2.
    // The expected strings join columns with '|'.
    QStringList planos() {
        return linhas(QStringLiteral(
            "SELECT PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, PLA_TIPO_COBERT, PLA_TPCONJ, "
            "PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, PLA_IDADE_IMPL, PLA_VAL_ASSIST1, "
            "PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO FROM PLANO "
            "ORDER BY PLA_PLANO"));
    }
    // Ordered on the whole key, so coverage rows compare in a fixed order whatever order the file
    // gave them in. NUM_SUSEP reads NULL on rows that no record 20 reached.
    QStringList coberturas() {
        return linhas(QStringLiteral(
            "SELECT COB_FATURA, COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, "
            "COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG, NUM_SUSEP FROM PLANO_COBERTURA ORDER BY "
            "COB_FATURA, COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB"));
    }
    // Minimum and maximum read back as whole numbers: the file's "0000100" reads 100 and a blank
    // minimum reads 0.
    QStringList limites() {
        return linhas(QStringLiteral(
            "SELECT PLL_PLANO, PLL_TIPO_DEP, PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, "
            "PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB ORDER BY PLL_PLANO, PLL_TIPO_DEP, "
            "PLL_COD_RAMO, PLL_COD_COB"));
    }
    // Salaries read back with two implied decimals applied, so "000000000100099" reads 1000.99.
    QStringList escalas() {
        return linhas(QStringLiteral(
            "SELECT ESC_CODSBG, ESC_PLANO, ESC_SALARIO_MIN, ESC_IDADE_MIN, ESC_CARGO, "
            "ESC_SALARIO_MAX, ESC_IDADE_MAX, ESC_MULTSAL, ESC_CAPMIN, ESC_CAPMAX FROM ESCALA "
            "ORDER BY ESC_PLANO, ESC_IDADE_MIN"));
    }
    // Joins every description found with ';'. A duplicate catalogue entry would show as two names
    // in one string, and a missing entry as an empty string.
    QString catalogo(int ramo, int cob) {
        const QStringList r = linhas(QStringLiteral("SELECT RC_DESCR FROM RAMO_COBERTURA WHERE "
                                                    "RC_COD_RAMO = ? AND RC_COD_COB = ?"),
                                     {ramo, cob});
        return r.join(QLatin1Char(';'));
    }

    // A new-layout definition: two plans, coverages per dependant type, the
    // invoice's own coverages, scale rows, limits and a SUSEP number.
    ArquivoRecebidoTeste definicaoNova(qint64 fatura) {
        ArquivoRecebidoTeste a = arquivo(true, fatura);
        a.registro00().registro01();
        // Plan 1, titular. The default Cob{} becomes the 930/19 row at 100, because 10000 is read
        // in hundredths. The 930/27 entry has percentage 0, so it gets no PLANO_COBERTURA row, yet
        // it still names catalogue entry 930/27. 15050 reads 150.5.
        a.registro02Novo(
            1, 1,
            {Cob{}, Cob{930, 27, 0, "N", "N", "IEA"}, Cob{930, 35, 15050, "N", "N", "IPA NOVA"}});
        // Dependant types 2 and 3 of plan 1 also carry 930/19, so the record 20 below reaches all
        // three types.
        a.registro02Novo(1, 2, {Cob{930, 19, 5000, "S", "S", "MN"}});
        a.registro02Novo(1, 3, {Cob{930, 19, 2500, "S", "S", "MN"}});
        a.registro02Novo(
            2, 1, {Cob{817, 27, 10000, "S", "S", "MA"}, Cob{817, 55, 10000, "N", "N", "DIT"}});
        ArquivoRecebidoTeste::Plano p1;
        a.registro03(p1);
        // Plan 2 uses field forms the reader must normalise: "01" reads 1, "060" reads 60, blank
        // numeric fields read 0, and a blank cobFilho is stored empty.
        ArquivoRecebidoTeste::Plano p2;
        p2.plano = 2;
        p2.tipoEscala = QStringLiteral("CG");
        p2.tipoCobert = QStringLiteral("CN");
        p2.tpConjuge = QStringLiteral("3");
        p2.tpDepend = QStringLiteral("01");
        p2.cobFilho = QStringLiteral(" ");
        p2.idadeImpl = QStringLiteral("060");
        p2.assist1 = QStringLiteral("     ");
        p2.serv1 = QStringLiteral("  ");
        a.registro03(p2);
        ArquivoRecebidoTeste::Escala e1;
        e1.salarioMin = QStringLiteral("000000000100099");
        e1.cargo = QStringLiteral("GERENTE");
        a.registro04(e1);
        // Only the plan and minimum age are set. The blank salary multiplier reads 0, and every
        // other field keeps Escala's default.
        ArquivoRecebidoTeste::Escala e2;
        e2.plano = 2;
        e2.idadeMin = QStringLiteral("018");
        e2.multSalario = QStringLiteral("    ");
        a.registro04(e2);
        // Limits for plan 1, titular. The default entry gives 930/19 at 10000 to 500000, and a
        // blank minimum reads 0. The 930/35 entry has a maximum of 0, so it is not stored.
        a.registro05Novo(1, 1,
                         {ArquivoRecebidoTeste::Limite{},
                          ArquivoRecebidoTeste::Limite{930, 27, QStringLiteral("       "),
                                                       QStringLiteral("0500000")},
                          ArquivoRecebidoTeste::Limite{930, 35, QStringLiteral("0000100"),
                                                       QStringLiteral("0000000")},
                          ArquivoRecebidoTeste::Limite{930, 43, QStringLiteral("0000001"),
                                                       QStringLiteral("0000002")}});
        // Attaches this number to every plan-1 row of 930/19, across all dependant types; every
        // other coverage row keeps NULL.
        a.registro20(1, 930, 19, QStringLiteral("15414.900123/2010-11"));
        return a;
    }
};

TEST_F(RegistrosDefinicaoTest, LeiauteNovoGravaCadaValorDasLinhas) {
    ASSERT_TRUE(recebe(definicaoNova(1234)));
    EXPECT_EQ(planos(), (QStringList{
                            QStringLiteral("%1|1|MS|VG|2|3|14|65|0|3.5|0|1|0|A").arg(kGrupo),
                            QStringLiteral("%1|2|CG|CN|3|1|14|65|60|0|0|0|0|").arg(kGrupo),
                        }));
    // The invoice and re-invoice columns read 0 on every row here, not the file's 1234.
    const QString susep = QStringLiteral("15414.900123/2010-11");
    EXPECT_EQ(coberturas(), (QStringList{
                                QStringLiteral("0|0|1|1|930|19|100|S|S|") + susep,
                                QStringLiteral("0|0|1|1|930|35|150.5|N|N|NULL"),
                                QStringLiteral("0|0|1|2|930|19|50|S|S|") + susep,
                                QStringLiteral("0|0|1|3|930|19|25|S|S|") + susep,
                                QStringLiteral("0|0|2|1|817|27|100|S|S|NULL"),
                                QStringLiteral("0|0|2|1|817|55|100|N|N|NULL"),
                            }));
    // The contract's coverages name the catalogue entries.
    EXPECT_EQ(catalogo(930, 35), QStringLiteral("IPA NOVA"));
    EXPECT_EQ(catalogo(930, 19), QStringLiteral("MN"));
    EXPECT_EQ(catalogo(930, 27), QStringLiteral("IEA"));
    // Plan 2's empty cargo and multiplier of 0 come from e2's blanks. Both rows share Escala's
    // default maxima.
    EXPECT_EQ(escalas(),
              (QStringList{
                  QStringLiteral("%1|1|1000.99|0|GERENTE|99999.99|99|2.5|10000|500000").arg(kGrupo),
                  QStringLiteral("%1|2|0|18||99999.99|99|0|10000|500000").arg(kGrupo),
              }));
    // There is no 930/35 row, because its maximum was 0.
    EXPECT_EQ(limites(), (QStringList{
                             QStringLiteral("1|1|930|19|10000|500000"),
                             QStringLiteral("1|1|930|27|0|500000"),
                             QStringLiteral("1|1|930|43|1|2"),
                         }));
    // The last plan written leaves its conditions.
    EXPECT_EQ(ctx.Dados_Plano.PLA_TPCONJ, 3);
    EXPECT_EQ(ctx.Dados_Plano.PLA_TPDEPEND, 1);
    EXPECT_EQ(ctx.Dados_Plano.Idade_Minima, 14);
    EXPECT_EQ(ctx.Dados_Plano.Idade_Maxima, 65);
    // The limit stays 65 even though plan 2's implantation age is 60: an implantation age below
    // the maximum does not lower it (see IdadesDoPlanoConformeOSubgrupo).
    EXPECT_EQ(ctx.Dados_Plano.Idade_Limite, 65);
}

TEST_F(RegistrosDefinicaoTest, SegundaCargaSubstituiSemDuplicar) {
    ASSERT_TRUE(recebe(definicaoNova(1234)));
    const QStringList primeiraEscala = escalas();
    const QStringList primeirosLimites = limites();
    // A second file with the same definition but another invoice number.
    ASSERT_TRUE(recebe(definicaoNova(1235)));
    // Counts and contents match the first load: the definition rows were replaced, not added, and
    // PARAMETRO keeps one row.
    EXPECT_EQ(planos().size(), 2);
    EXPECT_EQ(escalas(), primeiraEscala);
    EXPECT_EQ(limites(), primeirosLimites);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARAMETRO")), QStringList{"1"});
    EXPECT_EQ(coberturas().size(), 6);
}

TEST_F(RegistrosDefinicaoTest, IdadesDoPlanoConformeOSubgrupo) {
    // Each case sets the plan's maximum and implantation ages and the subgroup's novo parameter.
    // In these cases the limit is the larger of the two ages, and the maximum is raised to the
    // implantation age only when novo is S.
    const struct {
        const char* maxima;
        const char* implantacao;
        const char* novo;
        int idadeMaxima;
        int idadeLimite;
    } casos[] = {
        {"065", "000", "N", 65, 65},
        {"065", "070", "N", 65, 70},
        {"065", "070", "S", 70, 70},
        {"065", "060", "N", 65, 65},
    };
    // ++fatura gives each case its own invoice number, 101 to 104.
    qint64 fatura = 100;
    for (const auto& c : casos) {
        ArquivoRecebidoTeste a = arquivo(true, ++fatura);
        ArquivoRecebidoTeste::Parametros p;
        p.novo = QString::fromLatin1(c.novo);
        a.registro00().registro01(p).registro02Novo(1, 1, {Cob{}});
        ArquivoRecebidoTeste::Plano plano;
        plano.idadeMax = QString::fromLatin1(c.maxima);
        plano.idadeImpl = QString::fromLatin1(c.implantacao);
        // The integrity pass refuses a file without record 04, so a default scale follows the
        // plan.
        a.registro03(plano).registro04(ArquivoRecebidoTeste::Escala{});
        ASSERT_TRUE(recebe(a));
        EXPECT_EQ(ctx.Dados_Plano.Idade_Maxima, c.idadeMaxima) << c.implantacao << c.novo;
        EXPECT_EQ(ctx.Dados_Plano.Idade_Limite, c.idadeLimite) << c.implantacao << c.novo;
    }
}

TEST_F(RegistrosDefinicaoTest, LeiauteAntigoComAjusteDosPlanos) {
    ArquivoRecebidoTeste a = arquivo(false);
    ArquivoRecebidoTeste::Parametros par;
    // Old-layout accident coverages take their branch from the parameters; "0000825" is stored as
    // 825.
    par.ramo = QStringLiteral("0000825");
    a.registro00().registro01(par);
    // Titular: MN 100, MA 100, DIT 50, a reserve slot that is never stored.
    ArquivoRecebidoTeste::PercentuaisAntigos titular{};
    // Slots map to coverages by position, as the expected rows show: slot 0 to 930/19, slot 10 to
    // 825/27 and slot 13 to 825/55. Slot 6 produces no row.
    titular[0] = 10000;
    titular[6] = 10000;
    titular[10] = 10000;
    titular[13] = 5000;
    // Serves as plan 1's spouse row and as both rows of plan 2. 5000 reads 50 on 930/19.
    ArquivoRecebidoTeste::PercentuaisAntigos conjuge{};
    conjuge[0] = 5000;
    ArquivoRecebidoTeste::PercentuaisAntigos filhos{};
    // Slot 1 of the children's row gives 930/27 at 20. That makes plan 1 the only plan with
    // PLA_IDC_COB_FILHO A.
    filhos[1] = 2000;
    a.registro02Antigo(1, {titular, conjuge, filhos});
    // Plan 2 covers no children; plan 3 is a CN plan without life coverage.
    a.registro02Antigo(2, {conjuge, conjuge, {}});
    ArquivoRecebidoTeste::PercentuaisAntigos acidente{};
    acidente[10] = 10000;
    a.registro02Antigo(3, {acidente, {}, {}});

    ArquivoRecebidoTeste::Plano p1;
    p1.tpDepend = QStringLiteral("3");
    // The five maxima go, in order, to 825 coverages 27, 35, 51, 54 and 55. The 0 in the second
    // slot leaves plan 1 with no 825/35 limit.
    p1.capMax = {1000, 0, 3000, 4000, 5000};
    // limDep values 100 to 105 become the maxima of 930 coverages 19, 27, 35, 43, 56 and 57,
    // stored for dependant type 3 only.
    for (size_t i = 0; i < p1.limDep.size(); ++i) {
        p1.limDep[i] = static_cast<qint64>(100 + i);
    }
    a.registro03(p1);
    ArquivoRecebidoTeste::Plano p2;
    p2.plano = 2;
    // With tpDepend "1", plan 2 gets titular rows only, so its limDep of 7s is never stored.
    p2.tpDepend = QStringLiteral("1");
    p2.capMax = {1000, 2000, 3000, 4000, 5000};
    p2.limDep.fill(7);
    a.registro03(p2);
    ArquivoRecebidoTeste::Plano p3;
    p3.plano = 3;
    // A CN plan with only an accident coverage. After the flag fix-up its 825/27 row reads S|S,
    // unlike plan 1's accident rows, which read N|S.
    p3.tipoCobert = QStringLiteral("CN");
    a.registro03(p3);
    a.registro04(ArquivoRecebidoTeste::Escala{});
    ASSERT_TRUE(recebe(a));

    // Blank flags of the old layout, then the coverage flag fix-up.
    EXPECT_EQ(coberturas(), (QStringList{
                                "0|0|1|1|825|27|100|N|S|NULL",
                                "0|0|1|1|825|55|50|N|S|NULL",
                                "0|0|1|1|930|19|100|S|S|NULL",
                                "0|0|1|2|930|19|50|S|S|NULL",
                                "0|0|1|3|930|27|20|N|S|NULL",
                                "0|0|2|1|930|19|50|S|S|NULL",
                                "0|0|2|2|930|19|50|S|S|NULL",
                                "0|0|3|1|825|27|100|S|S|NULL",
                            }));
    EXPECT_EQ(catalogo(930, 19), QStringLiteral("MN"));
    EXPECT_EQ(catalogo(825, 55), QStringLiteral("DIT"));
    // Plan 1 has a children's coverage; the others do not.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLA_PLANO, PLA_IDC_COB_FILHO FROM PLANO ORDER BY 1")),
              (QStringList{"1|A", "2|I", "3|I"}));
    QStringList esperados;
    // Plan 1, titular: the accident maxima above 0 (no IP).
    esperados << "1|1|825|27|0|1000"
              << "1|1|825|51|0|3000"
              << "1|1|825|54|0|4000"
              << "1|1|825|55|0|5000";
    // Plan 1, dependants: the same maxima, then the life coverages' limits.
    esperados << "1|3|825|27|0|1000"
              << "1|3|825|51|0|3000"
              << "1|3|825|54|0|4000"
              << "1|3|825|55|0|5000"
              << "1|3|930|19|0|100"
              << "1|3|930|27|0|101"
              << "1|3|930|35|0|102"
              << "1|3|930|43|0|103"
              << "1|3|930|56|0|104"
              << "1|3|930|57|0|105";
    // Plan 2 covers the titular only.
    esperados << "2|1|825|27|0|1000"
              << "2|1|825|35|0|2000"
              << "2|1|825|51|0|3000"
              << "2|1|825|54|0|4000"
              << "2|1|825|55|0|5000";
    EXPECT_EQ(limites(), esperados);
}

TEST_F(RegistrosDefinicaoTest, CoberturaRepetidaDesfazACarga) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.registro00().registro01();
    // Two default coverages repeat the same plan, type, branch and coverage.
    a.registro02Novo(1, 1, {Cob{}, Cob{}});
    a.registro03(ArquivoRecebidoTeste::Plano{}).registro04(ArquivoRecebidoTeste::Escala{});
    // Snapshot of every table, compared after the failure to show the load left nothing behind.
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    try {
        // Must throw; reaching the next line means the duplicate was accepted.
        recebe(a);
        ADD_FAILURE() << "sem erro";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.source(), QStringLiteral("mLocalRecebe"));
    }
    // The duplicate is refused while storing, and the unchanged snapshot shows the rows already
    // written were undone.
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
}

}  // namespace
