/*
 * Tests receiving a complete invoice, with its totals (07), summary (08), invoice record (09),
 * invoice coverages and rates, and checks each table the reception fills from them. The new layout
 * carries its rates in record 19 after the lives; the old one carries them in record 05 before the
 * lives, with totals read by position. A bad date in record 09 must refuse the file with a type
 * error naming the value.
 */
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ArquivoRecebidoTeste;

class FaturaTest : public testsupport::RecepcaoTest {
protected:
    // Each helper gives the fields text of one record for the chosen layout, so the expected
    // values below are those fixed defaults as stored.
    static QString totais07Novo() { return ArquivoRecebidoTeste::campos07(true); }
    static QString totais07Antigo() { return ArquivoRecebidoTeste::campos07(false); }
    static QString resumo08() { return ArquivoRecebidoTeste::campos08(); }
    static QString fatura09(bool novo, qint64 cancelada) {
        return ArquivoRecebidoTeste::campos09(novo, cancelada);
    }
    static QString taxas19() { return ArquivoRecebidoTeste::campos19(); }
    static QString taxas05Antigo() { return ArquivoRecebidoTeste::campos05Antigo(); }
};

TEST_F(FaturaTest, FaturaNovaCompletaEmTodasAsTabelas) {
    // An earlier invoice and its re-invoice, the first of which the new one cancels.
    for (const int refatura : {0, 1}) {
        // Seeds invoice 1000 with re-invoices 0 and 1, both not cancelled; record 09 names 1000 as
        // cancelled, and only re-invoice 0 must turn to 'S'.
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, "
                           "FAT_VALOR_SIAPE, FAT_CONTRIBUICAO, FAT_STATUS_CANC) VALUES (?, 1000, "
                           "?, 0, 0, 'N')"),
            {kGrupo, refatura});
    }
    ArquivoRecebidoTeste a = arquivo(true, 1234);
    a.definicaoMinima();
    a.registro06(ArquivoRecebidoTeste::Vida{});
    a.linha(QStringLiteral("07"), totais07Novo());
    a.linha(QStringLiteral("08"), resumo08());
    a.linha(QStringLiteral("09"), fatura09(true, 1000));
    // The invoice's own coverage, written with the code 18 so it is stored under the invoice
    // rather than the contract.
    a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{930, 19, 9900, "S", "S", "MN FAT"}},
                     QStringLiteral("18"));
    a.linha(QStringLiteral("19"), taxas19());
    ASSERT_TRUE(recebe(a));

    // Signs are stored as their characters, '-' or blank; quantities add up, 10 + 8 = 18, and
    // premiums too, 1234.56 + 0.99 = 1235.55.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT TOT_FATURA, TOT_REFAT, TOT_TPMOV, TOT_QTDE_VG, TOT_QTDE_AP, "
                  "TOT_QTDE_TOT, TOT_PR_A24HS, TOT_PR_AFUN, TOT_PR_VG, TOT_PR_AP, TOT_PR_TOTAL, "
                  "TOT_SINAL_V_VG, TOT_SINAL_V_AP, TOT_SINAL_V_TOT, TOT_SINAL_Q_VG FROM "
                  "TOTALIZADOR")),
              QStringList{"1234|0|1|10|8|18|12.5|0|1234.56|0.99|1235.55|-| |-| "});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOT_COB_TPMOV, TOT_COB_RAMO, TOT_COB_COD, TOT_COB_CAP "
                                    "FROM TOTALIZ_COB ORDER BY TOT_COB_RAMO")),
              (QStringList{"1|817|35|75000", "1|930|19|150000"}));
    // One summary row for each of the types 1 to 3.
    EXPECT_EQ(linhas(QStringLiteral("SELECT RES_TIPO, RES_ACERTO_COBR, RES_TOTAL_PAGAR, "
                                    "RES_SINAL_PR_LIQ, RES_SINAL_PR_BR, RES_SINAL_PR_TOT FROM "
                                    "RESUMO ORDER BY RES_TIPO")),
              (QStringList{"1|10.01|10.08|-| |+", "2|20.01|20.08|-| |+", "3|30.01|30.08|-| |+"}));
    // Dates are stored as yyyy/mm/dd; the seeded rows keep NULL in every column the insert left
    // out.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT FAT_FATURA, FAT_REFATURA, FAT_DTVENCTO, FAT_DTEMISS, FAT_DTINICVIG, "
                  "FAT_DTTERMVIG, FAT_LANC_FINAN, FAT_NUMERO_FAC, FAT_ACERTO_COBR, "
                  "FAT_TOTAL_PAGAR, FAT_SINAL_PR_LIQ, FAT_VALOR_SIAPE, FAT_STATUS_CANC, "
                  "FAT_TP_CONTRIB, FAT_CONTRIBUICAO FROM FATURA ORDER BY FAT_FATURA, "
                  "FAT_REFATURA")),
              (QStringList{"1000|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|S|NULL|0",
                           "1000|1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|N|NULL|0",
                           "1234|0|2010/02/10|2010/01/26|2010/02/01|2010/02/28|12345678901|"
                           "FAC-778899|1|8|-|0|N|P|150"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT TX_FATURA, TX_PLANO, TX_TIPO, TX_IDADE_DE, "
                                    "TX_IDADE_ATE, TX_TAXA_MEDIA_VG, TX_TAXA_MEDIA_TOTAL, "
                                    "TX_VAL_ASSIST1, TX_COD_SERV1, TX_COD_SERV2 FROM TAXAS")),
              QStringList{"1234|1|1|18|65|1.2345|1.2355|15|3|0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TX_COB_FATURA, TX_COB_RAMO, TX_COB_COD, TX_COB_TAXA "
                                    "FROM TAXAS_COB ORDER BY TX_COB_COD")),
              (QStringList{"1234|930|19|1.2345", "1234|930|27|0.05"}));
    // The invoice's own coverages, kept apart from the contract's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COB_FATURA, COB_PERCCOB FROM PLANO_COBERTURA WHERE "
                                    "COB_FATURA <> 0")),
              QStringList{"1234|99"});
    // Only "MN" of the coverage's "MN FAT" is stored as the description.
    EXPECT_EQ(linhas(QStringLiteral("SELECT RC_DESCR FROM RAMO_COBERTURA WHERE RC_COD_RAMO = 930 "
                                    "AND RC_COD_COB = 19")),
              QStringList{"MN"});
}

TEST_F(FaturaTest, FaturaAntigaComTaxasETotaisPelasPosicoes) {
    ArquivoRecebidoTeste a = arquivo(false, 1234);
    a.definicaoMinima();
    // In the old layout the rates record comes before the lives.
    a.linha(QStringLiteral("05"), taxas05Antigo());
    a.registro06(ArquivoRecebidoTeste::Vida{});
    ArquivoRecebidoTeste::Parametros p;
    a.linha(QStringLiteral("07"), totais07Antigo());
    a.linha(QStringLiteral("08"), resumo08());
    a.linha(QStringLiteral("09"), fatura09(false, 0));
    // Value-initialized, so every slot is zero except the first.
    ArquivoRecebidoTeste::PercentuaisAntigos t{};
    t[0] = 5000;
    a.registro02Antigo(1, {t, t}, QStringLiteral("18"));
    ASSERT_TRUE(recebe(a));
    // MAJ before DIT; HO and the reserve rates never stored.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TX_COB_RAMO, TX_COB_COD, TX_COB_TAXA FROM TAXAS_COB "
                                    "ORDER BY rowid")),
              (QStringList{"930|19|1.2345", "817|27|0.02", "817|54|0.04", "817|55|0.03"}));
    // Old exclusions renumbered; slot 14 is MAJ and slot 15 DIT here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOT_COB_TPMOV, TOT_COB_RAMO, TOT_COB_COD, TOT_COB_CAP "
                                    "FROM TOTALIZ_COB ORDER BY rowid")),
              (QStringList{"7|930|19|100000", "7|930|57|5", "7|817|27|20000", "7|817|54|3000",
                           "7|817|55|4000"}));
    // The old layout carries no contribution: zero, and the type stored as a single blank.
    EXPECT_EQ(linhas(QStringLiteral("SELECT FAT_CONTRIBUICAO, '[' || FAT_TP_CONTRIB || ']' FROM "
                                    "FATURA")),
              QStringList{"0|[ ]"});
    // Both old-layout coverage rows are stored under the invoice.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PLANO_COBERTURA WHERE COB_FATURA = "
                                    "1234")),
              QStringList{"2"});
}

TEST_F(FaturaTest, DataInvalidaNaFaturaDesfazTudo) {
    ArquivoRecebidoTeste a = arquivo(true, 1234);
    a.definicaoMinima();
    a.registro06(ArquivoRecebidoTeste::Vida{});
    a.linha(QStringLiteral("07"), totais07Novo());
    a.linha(QStringLiteral("08"), resumo08());
    QString f = fatura09(true, 0);
    // The first ten characters of record 09 are a date; 31 February does not exist, so the file
    // must be refused.
    f.replace(0, 10, QStringLiteral("31/02/2005"));
    a.linha(QStringLiteral("09"), f);
    a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}}, QStringLiteral("18"));
    a.linha(QStringLiteral("19"), taxas19());
    expectRecusado(a, QStringLiteral("Tipos incompatíveis: data \"31/02/2005\""));
}

}  // namespace
