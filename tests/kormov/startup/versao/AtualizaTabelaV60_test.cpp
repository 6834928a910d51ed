/*
 * Checks the chain of database upgrades run by kormov::executaCadeiaVersao from old versions. A
 * "5.0" database that keeps coverage values in one column per coverage must come out with one row
 * per branch and coverage in the *_COB tables, PLANO_COBERTURA and PLANO_LIMITE_COB, with the old
 * columns and COBERTURAS removed. A second test starts from "6.0" and checks only the fix-up that
 * sets COB_FLG_PRINC on coverage 27 of "CN" plans. Every result is read back through the fixture's
 * linhas, so each expectation is a list of "a|b|c" strings in the query's ORDER BY order.
 */
#include "kormov/startup/AlteraTabelaVersao.h"
#include "tests/kormov/startup/versao/VersaoFixture.h"

#include <QLocale>

namespace {

using namespace versaotest;

// Sub-group codes. SetUp ties k817 to branch 817 and k825 to branch 825 in PARAMETRO, and each
// expected row starts with one of them.
const QString k817 = QStringLiteral("0000000010001");
const QString k825 = QStringLiteral("0000000020001");

// A "5.0" database in the per-column layout with the cases the conversion
// has to carry, for a sub-group of branch 817 and one of branch 825.
class ConversaoTest : public VersaoTest {
protected:
    void SetUp() override {
        VersaoTest::SetUp();
        // criaAntigo closes the connection and deletes any existing file, so every SetUp call
        // starts from an empty "5.0" database.
        criaAntigo(QStringLiteral("5.0"));
        insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"}, {k817, 817});
        insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"}, {k825, 825});

        // Each VIDAS row is these eleven columns filled with six fixed values plus the five zeros,
        // followed by the capital columns that the case under test needs.
        const QStringList vida = {"VIDA_CODSBG",      "VIDA_FATURA",      "VIDA_REFAT",
                                  "VIDA_CERTIFIC",    "VIDA_TPMOV",       "VIDA_SEQ_MOV",
                                  "VIDA_VAL_ASSIST1", "VIDA_VAL_ASSIST2", "VIDA_COD_SERV1",
                                  "VIDA_COD_SERV2",   "VIDA_TP_MOV_MULT"};
        const QVariantList zeros = {0, 0, 0, 0, 0};
        // Every capital zero or empty: no row.
        insere(QStringLiteral("VIDAS"),
               vida + QStringList{"VIDA_CAP_COBERT_MN", "VIDA_CAP_COBERT_MA"},
               QVariantList{k817, 3, 0, 1, 1, 0} + zeros + QVariantList{0, QVariant()});
        // Only the DIT capital.
        insere(QStringLiteral("VIDAS"),
               vida + QStringList{"VIDA_CAP_COBERT_DIT", "VIDA_SINAL_CAP_DIT"},
               QVariantList{k817, 3, 0, 2, 1, 0} + zeros + QVariantList{5000, QStringLiteral("-")});
        // A fraction, and no sign at all.
        insere(QStringLiteral("VIDAS"), vida + QStringList{"VIDA_CAP_COBERT_MN"},
               QVariantList{k825, 4, 0, 3, 1, 0} + zeros + QVariantList{1500.75});

        // Only the IEA rate becomes a TAXAS_COB row (930/27, 0.0123, ages 18 to 65). The 7.5 in
        // the reserve column TX_TAXA_X2 gives no row.
        insere(QStringLiteral("TAXAS"),
               {"TX_CODSBG", "TX_FATURA", "TX_REFATURA", "TX_PLANO", "TX_TIPO", "TX_IDADE_DE",
                "TX_IDADE_ATE", "TX_TAXA_IEA", "TX_TAXA_X2", "TX_VAL_ASSIST1", "TX_VAL_ASSIST2",
                "TX_COD_SERV1", "TX_COD_SERV2"},
               {k825, 4, 0, 1, 1, 18, 65, 0.0123, 7.5, 0, 0, 0, 0});
        // TOT_CAP_MAJ 3000 is expected as the single row 817/54, even though this sub-group is on
        // branch 825. The 99 in the reserve column TOT_CAP_X1 gives nothing.
        insere(QStringLiteral("TOTALIZADOR"),
               {"TOT_CODSBG", "TOT_FATURA", "TOT_REFAT", "TOT_TPMOV", "TOT_CAP_MAJ", "TOT_CAP_X1"},
               {k825, 4, 0, 10, 3000, 99});

        const QStringList cob = {"COB_CODSBG", "COB_FATURA", "COB_REFATURA", "COB_PLANO",
                                 "COB_TIPO"};
        // A current dependants' row with every percentage zero.
        insere(QStringLiteral("COBERTURAS"), cob + QStringList{"COB_PERCCOB_MN"},
               {k817, 0, 0, 1, 3, 0});
        // An invoice's row.
        insere(QStringLiteral("COBERTURAS"), cob + QStringList{"COB_PERCCOB_MA"},
               {k817, 5, 0, 1, 1, 100});
        // On invoice 0 the MA and MN percentages give two rows, 930/19 and 825/27, each at 100.
        insere(QStringLiteral("COBERTURAS"), cob + QStringList{"COB_PERCCOB_MA", "COB_PERCCOB_MN"},
               {k825, 0, 0, 1, 1, 100, 100});
        // Invoice 7 keeps its own row, which is expected as 817/27 at 50.
        insere(QStringLiteral("COBERTURAS"), cob + QStringList{"COB_PERCCOB_MA"},
               {k825, 7, 0, 1, 1, 50});

        // Only the MOV_VALOR_* and MOV_VALANT_* columns decide whether a MOVIMENTO_COB row is
        // written. The MOVIMENTO rows themselves all stay, and the test counts 3 at the end.
        const QStringList mov = {"MOV_CODSBG", "MOV_CPF", "MOV_TIPO"};
        // A previous value without a value.
        insere(QStringLiteral("MOVIMENTO"), mov + QStringList{"MOV_VALOR_MA", "MOV_VALANT_MA"},
               {k817, 11111111111.0, 1, 0, 20000});
        // A value and a previous value that are both zero: no MOVIMENTO_COB row for this CPF.
        insere(QStringLiteral("MOVIMENTO"), mov + QStringList{"MOV_VALOR_MA", "MOV_VALANT_MA"},
               {k817, 22222222222.0, 1, 0, 0});
        // A value whose previous value was never written.
        insere(QStringLiteral("MOVIMENTO"), mov + QStringList{"MOV_VALOR_IP", "MOV_VALANT_IP"},
               {k825, 33333333333.0, 1, 1000, QVariant()});

        // An MN position and size of zero give nothing, but the MA format 2 on its own yields the
        // row 817/27 with position, size and decimals 0 and format 2.
        insere(QStringLiteral("LAYOUT"),
               {"LAY_CODSBG", "LAY_POS_VALOR_MN", "LAY_TAM_VALOR_MN", "LAY_FOR_VALOR_MA"},
               {k817, 0, 0, 2});
        // The DIT position 10 and size 5 become 825/55, with decimals and format defaulting to 0.
        insere(QStringLiteral("LAYOUT"), {"LAY_CODSBG", "LAY_POS_VALOR_DIT", "LAY_TAM_VALOR_DIT"},
               {k825, 10, 5});

        const QStringList plano = {"PLA_CODSBG",    "PLA_PLANO",       "PLA_TIPO_COBERT",
                                   "PLA_TPDEPEND",  "PLA_VAL_ASSIST1", "PLA_VAL_ASSIST2",
                                   "PLA_COD_SERV1", "PLA_COD_SERV2"};
        // Dependant type 1 with a dependants' MN capital: only the MA limit row 1|1|817|27 is
        // expected, and PLA_IDC_COB_FILHO comes out 'A'.
        insere(QStringLiteral("PLANO"), plano + QStringList{"PLA_CAPMAX_MA", "PLA_DEP_CAP_MN"},
               {k817, 1, QStringLiteral("VG"), 1, 0, 0, 0, 0, 100000, 10000});
        // Dependant type 3 gives limit rows for both dependant types 1 and 3. The 10000 of
        // PLA_DEP_CAP_MN appears only under type 3, as 930/19.
        insere(QStringLiteral("PLANO"), plano + QStringList{"PLA_CAPMAX_MA", "PLA_DEP_CAP_MN"},
               {k817, 3, QStringLiteral("VG"), 3, 0, 0, 0, 0, 100000, 10000});
        // A NULL dependant type is expected as type 1. CAPMAX_IP 1234.56 becomes 817/35, and the 8
        // in the reserve column DEP_CAP_X4 is dropped.
        insere(QStringLiteral("PLANO"), plano + QStringList{"PLA_CAPMAX_IP", "PLA_DEP_CAP_X4"},
               {k817, 2, QStringLiteral("VG"), QVariant(), 0, 0, 0, 0, 1234.56, 8});
        insere(QStringLiteral("PLANO"), plano + QStringList{"PLA_CAPMAX_MA"},
               {k825, 1, QStringLiteral("CN"), 1, 0, 0, 0, 0, 5000});
    }

    // An ASSERT failure here only returns from this helper.
    void converte() {
        ASSERT_NO_THROW(kormov::executaCadeiaVersao(contexto, QStringLiteral("5.0"), escreve));
    }
};

TEST_F(ConversaoTest, ValoresPorColunaViramLinhasPorCobertura) {
    // The whole conversion runs twice, once under each default locale, and both runs must give
    // identical rows.
    for (const char* localidade : {"C", "pt_BR"}) {
        SCOPED_TRACE(localidade);
        // The values never pass through text: the separator in force changes nothing.
        QLocale::setDefault(QLocale(QString::fromLatin1(localidade)));
        if (qstrcmp(localidade, "pt_BR") == 0) {
            // The first pass has already converted the database, so the second pass needs a new
            // "5.0" file and new inserts.
            SetUp();  // a fresh old database for the second run
        }
        converte();
        // SQLite's || yields NULL when any operand is NULL, and linhas would then print "NULL". So
        // "[]" means the sign was stored as an empty string, while "[-]" carries the DIT sign
        // through.
        EXPECT_EQ(linhas(QStringLiteral("SELECT VIDA_COB_CODSBG, VIDA_COB_CERTIFIC, "
                                        "VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT, '[' || "
                                        "VIDA_COB_SINAL_CAP || ']' FROM VIDAS_COB ORDER BY "
                                        "VIDA_COB_CERTIFIC")),
                  (QStringList{k817 + QStringLiteral("|2|817|55|5000|[-]"),
                               k825 + QStringLiteral("|3|930|19|1500.75|[]")}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT TX_COB_RAMO, TX_COB_COD, TX_COB_TAXA, "
                                        "TX_COB_IDADE_DE, TX_COB_IDADE_ATE FROM TAXAS_COB")),
                  QStringList{QStringLiteral("930|27|0.0123|18|65")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT TOT_COB_TPMOV, TOT_COB_RAMO, TOT_COB_COD, "
                                        "TOT_COB_CAP FROM TOTALIZ_COB")),
                  QStringList{QStringLiteral("10|817|54|3000")});
        // With COB_COD_RAMO DESC, k825's invoice-0 rows list 930/19 before 825/27. The all-zero
        // dependants' row of k817 is absent.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT COB_CODSBG, COB_FATURA, COB_PLANO, COB_TIPO, "
                                  "COB_COD_RAMO, COB_COD_COB, COB_PERCCOB, COB_FLG_PRINC FROM "
                                  "PLANO_COBERTURA ORDER BY COB_CODSBG, COB_FATURA, COB_COD_RAMO "
                                  "DESC, COB_COD_COB")),
            (QStringList{k817 + QStringLiteral("|5|1|1|817|27|100|N"),
                         k825 + QStringLiteral("|0|1|1|930|19|100|S"),
                         k825 + QStringLiteral("|0|1|1|825|27|100|S"),
                         // The 6.0.2 fix-up that follows marks (817, 27) of a "CN" plan
                         // in every invoice.
                         k825 + QStringLiteral("|7|1|1|817|27|50|S")}));
        // Ordered by CPF. The 22222222222 row gives nothing, the previous value 20000 survives
        // with a value of 0, and a never-written previous value becomes 0.
        EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_COB_CODSBG, MOV_COB_RAMO, MOV_COB_COD, "
                                        "MOV_COB_VALOR, MOV_COB_VALANT FROM MOVIMENTO_COB ORDER "
                                        "BY MOV_COB_CPF")),
                  (QStringList{k817 + QStringLiteral("|817|27|0|20000"),
                               k825 + QStringLiteral("|825|35|1000|0")}));
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT LAY_COB_CODSBG, LAY_COB_RAMO, LAY_COB_COD, "
                                  "LAY_COB_POS_VALOR, LAY_COB_TAM_VALOR, LAY_COB_DEC_VALOR, "
                                  "LAY_COB_FOR_VALOR FROM LAYOUT_COB ORDER BY LAY_COB_CODSBG")),
            (QStringList{k817 + QStringLiteral("|817|27|0|0|0|2"),
                         k825 + QStringLiteral("|825|55|10|5|0|0")}));
        // Sorted by sub-group, plan, dependant type and then branch descending, which puts plan 3
        // type 3's 930 row ahead of its 817 row.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, PLL_COD_RAMO, "
                                  "PLL_COD_COB, PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM "
                                  "PLANO_LIMITE_COB ORDER BY PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, "
                                  "PLL_COD_RAMO DESC")),
            (QStringList{k817 + QStringLiteral("|1|1|817|27|0|100000"),
                         k817 + QStringLiteral("|2|1|817|35|0|1234.56"),
                         k817 + QStringLiteral("|3|1|817|27|0|100000"),
                         k817 + QStringLiteral("|3|3|930|19|0|10000"),
                         k817 + QStringLiteral("|3|3|817|27|0|100000"),
                         k825 + QStringLiteral("|1|1|825|27|0|5000")}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT PLA_CODSBG, PLA_PLANO, PLA_IDC_COB_FILHO FROM "
                                        "PLANO ORDER BY PLA_CODSBG, PLA_PLANO")),
                  (QStringList{k817 + QStringLiteral("|1|A"), k817 + QStringLiteral("|2|I"),
                               k817 + QStringLiteral("|3|I"), k825 + QStringLiteral("|1|I")}));
        // There is no ORDER BY here, so the expectation depends on the order in which the upgrade
        // inserted the sixteen branch/coverage pairs.
        EXPECT_EQ(linhas(QStringLiteral("SELECT RC_COD_RAMO || '/' || RC_COD_COB || ' ' || "
                                        "RC_DESCR FROM RAMO_COBERTURA")),
                  (QStringList{"930/19 MN", "930/27 IEA", "930/35 IPA", "930/43 IPD", "930/56 PRIT",
                               "930/57 HO", "817/27 MA", "817/35 IP", "817/51 DMH", "817/54 MAJ",
                               "817/55 DIT", "825/27 MA", "825/35 IP", "825/51 DMH", "825/54 MAJ",
                               "825/55 DIT"}));
        // The old per-coverage columns, reserve ones included, and COBERTURAS are gone.
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                       "'COBERTURAS'"))
                      .toInt(),
                  0);
        // Reads the CREATE statement of each rebuilt table and requires that none of the old
        // column-name fragments are left in it.
        for (const char* t : {"PLANO", "TAXAS", "TOTALIZADOR", "LAYOUT", "MOVIMENTO", "VIDAS"}) {
            const QString sql =
                valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                      {QString::fromLatin1(t)})
                    .toString();
            for (const char* velho : {"_CAP_", "_TAXA_X", "_TAXA_MN", "_VALOR_", "_VALANT_",
                                      "CAPMAX", "DEP_CAP", "COBERT_"}) {
                EXPECT_FALSE(sql.contains(QLatin1String(velho))) << t << ' ' << velho;
            }
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(), 3);
        // Closed so that the second pass's SetUp, and finally TearDown, start from a closed
        // connection.
        contexto.Conexao_Banco.close();
    }
    // Puts the default locale back so that later tests do not run under pt_BR.
    QLocale::setDefault(QLocale::c());
}

// The 6.0.2 fix-up on a "6.0" database: coverage 27 becomes the main
// coverage of the "CN" plans.
TEST_F(VersaoTest, PlanosCNTemACobertura27ComoPrincipal) {
    // This test uses the bare fixture: only the plans and PLANO_COBERTURA rows inserted below
    // exist.
    criaAntigo(QStringLiteral("6.0"));
    const QString s930 = QStringLiteral("0000000030001");
    const QString sNulo = QStringLiteral("0000000040001");
    insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"}, {k817, 817});
    insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"}, {s930, 930});
    // A sub-group with no branch. Its "CN" plan is expected to keep "N".
    insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"}, {sNulo, QVariant()});
    const QStringList plano = {"PLA_CODSBG",      "PLA_PLANO",       "PLA_TIPO_COBERT",
                               "PLA_VAL_ASSIST1", "PLA_VAL_ASSIST2", "PLA_COD_SERV1",
                               "PLA_COD_SERV2"};
    // A plan row with the given type, and zeros in the assistance and service columns.
    const auto umPlano = [&](const QString& s, int p, const char* tipo) {
        insere(QStringLiteral("PLANO"), plano, {s, p, QString::fromLatin1(tipo), 0, 0, 0, 0});
    };
    // A coverage row on dependant type 1 at 100%, always starting with COB_FLG_PRINC 'N' so that
    // any 'S' in the result comes from the fix-up.
    const auto umaCobertura = [&](const QString& s, int p, int fatura, int ramo, int cob) {
        insere(QStringLiteral("PLANO_COBERTURA"),
               {"COB_CODSBG", "COB_FATURA", "COB_REFATURA", "COB_PLANO", "COB_TIPO", "COB_COD_RAMO",
                "COB_COD_COB", "COB_PERCCOB", "COB_FLG_PRINC"},
               {s, fatura, 0, p, 1, ramo, cob, 100, QStringLiteral("N")});
    };
    umPlano(k817, 1, "CN");
    umaCobertura(k817, 1, 0, 817, 27);
    umaCobertura(k817, 1, 9, 817, 27);  // an invoice's row too
    umPlano(k817, 2, "VG");
    umaCobertura(k817, 2, 0, 817, 27);
    // s930's plan 1 keeps 'N' on both of its rows, while its plan 2, which has only 825/27, is
    // expected to get 'S'.
    umPlano(s930, 1, "CN");  // has branch-930 coverages: left alone
    umaCobertura(s930, 1, 0, 930, 19);
    umaCobertura(s930, 1, 0, 817, 27);
    umPlano(s930, 2, "CN");
    umaCobertura(s930, 2, 0, 825, 27);
    umPlano(sNulo, 1, "CN");
    umaCobertura(sNulo, 1, 0, 817, 27);

    // Starting at "6.0" runs only the steps that follow that version.
    ASSERT_NO_THROW(kormov::executaCadeiaVersao(contexto, QStringLiteral("6.0"), escreve));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COB_CODSBG, COB_PLANO, COB_FATURA, COB_COD_RAMO, "
                                    "COB_FLG_PRINC FROM PLANO_COBERTURA ORDER BY COB_CODSBG, "
                                    "COB_PLANO, COB_FATURA, COB_COD_RAMO")),
              (QStringList{k817 + QStringLiteral("|1|0|817|S"), k817 + QStringLiteral("|1|9|817|S"),
                           k817 + QStringLiteral("|2|0|817|N"), s930 + QStringLiteral("|1|0|817|N"),
                           s930 + QStringLiteral("|1|0|930|N"), s930 + QStringLiteral("|2|0|825|S"),
                           sNulo + QStringLiteral("|1|0|817|N")}));
    // The 6.0 chain is expected to report exactly one stage, with empty text.
    EXPECT_EQ(etapas, std::vector<QString>{QString()});
}

}  // namespace
