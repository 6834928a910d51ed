/*
 * Readies the slip fixture on top of FaturaTest: the hookable PARAMETRO row, the invoice, the
 * installed bar-code font (a failed install ends SetUp), the PDF printer, and run pointed at the
 * parameter query and the three line edits. TearDown removes the font before the base teardown.
 */
#include "tests/kormov/invoices/BoletoFixture.h"

#include "kormov/common/impressao/FonteBarras.h"
#include "platform/printer/PrinterInfo.h"

namespace testsupport {

void BoletoTest::SetUp() {
    FaturaTest::SetUp();
    insereParametroDoBoleto();
    insereFatura({});
    instalaArquivoFonte();
    ASSERT_TRUE(kormov::Instala_Fonte_Barras());
    ctx.Printer.select(platform::printer::pdfPrinter());
    ctx.Fatura_Atual = {123, 0};
    run.Rs_Parametro = ctx.Conexao_Banco.query(
        QStringLiteral("select * from PARAMETRO where SBG_CODSBG = ?"), {kGrupo});
    run.Text1 = &Text1;
    run.Text2 = &Text2;
    run.Text3 = &Text3;
}

void BoletoTest::TearDown() {
    kormov::Remove_Fonte_Barras();
    FaturaTest::TearDown();
}

}  // namespace testsupport
