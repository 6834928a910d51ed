/*
 * Tests that receiving a file stores the file's own layout. The layout lines of types 10 and 11
 * are written to LAYOUT and LAYOUT_COB, for both the new layout (capital groups in record 11) and
 * the old one (fixed columns in record 11). Fields are built as fixed-width runs with CamposFixos
 * and appended after a minimal definition by comLeiaute. The file is received, and the stored rows
 * are compared as "|"-joined text through leiaute() and colunasCapital(). Refused layouts go
 * through expectRecusado, which also requires the database to be left as it was.
 */
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ArquivoRecebidoTeste;
using testsupport::CamposFixos;

// Adds builders for the layout records and readers for the two layout tables to the reception
// fixture.
class LeiauteTest : public testsupport::RecepcaoTest {
protected:
    // Record 10's fields shared by both generations (columns 34-242).
    static CamposFixos registro10(const QString& coluna217 = QStringLiteral(" ")) {
        CamposFixos f;
        f.texto("0001", 4).texto("01", 2).texto("A", 1);
        f.texto(" I", 10).texto("A", 10).texto("E ", 10);
        f.texto("0002", 4).texto("01", 2).texto("A", 1).texto("T", 10).texto("C", 10);
        f.texto("0003", 4).texto("11", 2).texto("1", 1);
        f.texto("0014", 4).texto("40", 2);
        f.texto("0054", 4).texto("08", 2).texto("01", 2);
        f.texto("0062", 4).texto("01", 2).texto("A", 1).texto("M", 10).texto("F", 10);
        f.texto("0063", 4).texto("01", 2).texto("N", 1);
        for (const char* literal : {"1", "2", "3", "4", "5", "9"}) {
            f.texto(QString::fromLatin1(literal), 10);
        }
        f.texto("0000", 4).texto(coluna217, 1);  // no registration number
        f.texto("0064", 4).texto("12", 2).texto("0076", 4).texto("0077", 4).texto("6", 1);
        f.texto("0083", 4).texto("08", 2).texto("01", 2).texto("15", 2);
        return f;
    }
    // Header, parameters and definition records, with the given layout lines.
    ArquivoRecebidoTeste comLeiaute(bool novo, const std::vector<std::pair<QString, QString>>& l,
                                    qint64 fatura = 1234) {
        ArquivoRecebidoTeste a = arquivo(novo, fatura);
        a.definicaoMinima();
        // Each pair is a record type and its field text, appended as one line. The vector's order
        // is the file's order, so repeated 10/11 pairs give repeated layouts.
        for (const auto& [tipo, campos] : l) {
            a.linha(tipo, campos);
        }
        return a;
    }
    // Returns one row per stored layout. LAY_LIT_FILHOS is wrapped in brackets, so an empty value
    // still shows as "[]" at the end of the row instead of leaving a trailing "|" that is easy to
    // miss.
    QStringList leiaute() {
        return linhas(QStringLiteral(
            "SELECT LAY_CODSBG, LAY_POS_TPMOV, LAY_TAM_TPMOV, LAY_TIP_TPMOV, LAY_LIT_INCLUSAO, "
            "LAY_LIT_EXCLUSAO, LAY_POS_CPF, LAY_TAM_CPF, LAY_FOR_CPF, LAY_POS_MATR, LAY_TAM_MATR, "
            "LAY_POS_RG, LAY_TAM_RG, LAY_POS_DIGRG, LAY_TAM_DIGRG, LAY_POS_ORGEMI, "
            "LAY_TAM_ORGEMI, LAY_POS_PLANO, LAY_TAM_PLANO, LAY_FOR_PLANO, LAY_POS_SALARIO, "
            "LAY_DEC_SALARIO, LAY_POS_DTMOV, LAY_TAM_DTMOV, LAY_FOR_DTMOV, LAY_POS_TITCJ, "
            "LAY_FOR_TITCJ, '[' || LAY_LIT_FILHOS || ']' FROM LAYOUT"));
    }
    QStringList colunasCapital() {
        // The rows are ordered by rowid, so they come back in the order they were inserted during
        // reception.
        return linhas(QStringLiteral(
            "SELECT LAY_COB_RAMO, LAY_COB_COD, LAY_COB_POS_VALOR, LAY_COB_TAM_VALOR, "
            "LAY_COB_DEC_VALOR, LAY_COB_FOR_VALOR FROM LAYOUT_COB ORDER BY rowid"));
    }
    // One new-layout capital group.
    static void grupo(CamposFixos& f, int ramo, int cob, int pos, int tam, int dec, int formato) {
        // Appends six numeric fields of widths 4, 3, 4, 4, 2 and 2, which is 19 characters per
        // group. An all-zero group stands for an empty slot.
        f.numero(ramo, 4).numero(cob, 3).numero(pos, 4).numero(tam, 4).numero(dec, 2).numero(
            formato, 2);
    }
};

TEST_F(LeiauteTest, LeiauteNovoComSuasColunasDeCapital) {
    // Record 10 here also carries plan, job title, admission, salary and titular. Of the groups in
    // record 11, only 930/19 and 930/27 reach LAYOUT_COB. The zero group is skipped, and so is the
    // 817/35 group, whose start column is 0.
    CamposFixos r10 = registro10(QStringLiteral("X"));
    r10.texto("0091", 4).texto("03", 2).texto("1", 1);                 // plan
    r10.texto("0094", 4).texto("10", 2);                               // job title
    r10.texto("0104", 4).texto("08", 2).texto("01", 2);                // admission
    r10.texto("0112", 4).texto("10", 2).texto("02", 2).texto("1", 1);  // salary
    r10.texto("0122", 4).texto("1", 1);                                // titular
    CamposFixos r11;
    grupo(r11, 930, 19, 133, 10, 2, 1);
    grupo(r11, 0, 0, 0, 0, 0, 0);
    grupo(r11, 930, 27, 143, 10, 2, 1);
    grupo(r11, 817, 35, 0, 10, 2, 1);  // no start column: not a column of the file
    // Pads record 11 to twelve groups in all, the coverage count named in the refusal message of
    // MaisColunasQueAsDoMovimentoSaoRecusadas.
    for (int i = 4; i < 12; ++i) {
        grupo(r11, 0, 0, 0, 0, 0, 0);
    }
    r11.texto("08", 2).texto("01", 2);
    ASSERT_TRUE(recebe(comLeiaute(true, {{"10", r10.linha()}, {"11", r11.linha()}})));
    EXPECT_EQ(leiaute(), QStringList{QStringLiteral("%1|1|1|A|I|E|3|11|1|0|0|64|12|76|1|77|6|91|"
                                                    "3|1|112|2|0|0|1|122|1|[]")
                                         .arg(kGrupo)});
    EXPECT_EQ(colunasCapital(), (QStringList{"930|19|133|10|2|1", "930|27|143|10|2|1"}));
    // After reception the context holds coverage 27 from record 11, with the value text "0".
    EXPECT_EQ(ctx.Coberturas_Movimento[2].Cobertura, 27);
    EXPECT_EQ(ctx.Coberturas_Movimento[2].Valor, QStringLiteral("0"));
}

TEST_F(LeiauteTest, LeiauteAntigoPelasSeisColunasDaFatura) {
    // In the old layout the MN and MA columns at 133 and 143 become capital rows 930/19 and
    // 817/27, although those branch and coverage numbers are not in the file. The four zero
    // columns add no rows. The movement date at 153 with width 8 fills LAY_POS_DTMOV and
    // LAY_TAM_DTMOV, which the new layout leaves at 0.
    CamposFixos r11;
    r11.texto("0091", 4).texto("03", 2).texto("1", 1);
    r11.texto("0094", 4).texto("10", 2);
    r11.texto("0104", 4).texto("08", 2).texto("01", 2);
    r11.texto("0112", 4).texto("10", 2).texto("02", 2).texto("1", 1);
    r11.texto("0133", 4).texto("10", 2).texto("02", 2).texto("1", 1);  // MN
    r11.texto("0143", 4).texto("10", 2).texto("02", 2).texto("1", 1);  // MA
    for (int i = 0; i < 4; ++i) {
        r11.texto("0000", 4).texto("00", 2).texto("00", 2).texto("0", 1);
    }
    r11.texto("0153", 4).texto("08", 2).texto("01", 2);  // movement date
    r11.texto("0122", 4).texto("1", 1);
    ASSERT_TRUE(recebe(comLeiaute(false, {{"10", registro10().linha()}, {"11", r11.linha()}})));
    EXPECT_EQ(leiaute(), QStringList{QStringLiteral("%1|1|1|A|I|E|3|11|1|0|15|64|12|76|1|77|6|91|"
                                                    "3|1|112|2|153|8|1|122|1|[]")
                                         .arg(kGrupo)});
    EXPECT_EQ(colunasCapital(), (QStringList{"930|19|133|10|2|1", "817|27|143|10|2|1"}));

    // A column with a width but no start is refused, and the file with it.
    QString ruim = r11.linha();
    // Offset 30 is the length of the fields before MN: 7 (plan) + 6 (job) + 8 (admission) + 9
    // (salary). The four blanks therefore replace MN's start "0133" and keep its width 10.
    ruim.replace(63 - 33, 4, QStringLiteral("    "));
    // Uses invoice 1235 because invoice 1234 was just received, and a second file of 1234 would be
    // refused as already processed instead.
    expectRecusado(comLeiaute(false, {{"10", registro10().linha()}, {"11", ruim}}, 1235),
                   QStringLiteral("Tipos incompatíveis: \"\""));
}

TEST_F(LeiauteTest, MaisColunasQueAsDoMovimentoSaoRecusadas) {
    // Builds two layouts. In each, coverages 1 to 12 or 50 to 61 are spread over columns 100, 110
    // and so on. Only the first seven groups have a width, so neither record 11 alone goes past
    // twelve groups. Received together, they are refused with the twelve-coverage message.
    CamposFixos r10 = registro10();
    r10.texto("0091", 4).texto("03", 2).texto("1", 1).texto("0094", 4).texto("10", 2);
    r10.texto("0104", 4).texto("08", 2).texto("01", 2);
    r10.texto("0112", 4).texto("10", 2).texto("02", 2).texto("1", 1).texto("0122", 4).texto("1", 1);
    const auto onze = [](int primeiraCobertura) {
        CamposFixos r11;
        for (int i = 0; i < 12; ++i) {
            grupo(r11, 930, primeiraCobertura + i, 100 + 10 * i, i < 7 ? 10 : 0, 0, 1);
        }
        r11.texto("08", 2).texto("01", 2);
        return r11.linha();
    };
    expectRecusado(
        comLeiaute(true,
                   {{"10", r10.linha()}, {"11", onze(1)}, {"10", r10.linha()}, {"11", onze(50)}}),
        QStringLiteral("O leiaute próprio recebido tem mais colunas de capital do que "
                       "as 12 coberturas do movimento."));
}

}  // namespace
