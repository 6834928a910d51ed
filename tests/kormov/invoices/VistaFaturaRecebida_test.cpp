/*
 * Tests an invoice return file from reception through the invoice list, the viewing form and slip
 * printing. The fixture writes a received file from fixed-width records and loads it with the
 * reception. It then sets the current sub-group. recebe has to run first: the single test then
 * lists the invoices, picks the only one, and opens FrmVisFatura on it to check its labels, grid
 * and totals list. Finally it prints the slip to PDF and reads the bar code back with zbarimg.
 */
#include "tests/kormov/invoices/FaturaFixture.h"
#include "tests/support/ArquivoRecebidoTeste.h"
#include "tests/support/LeituraPdf.h"

#include "kormov/common/FonteBarras.h"
#include "kormov/common/ghost.h"
#include "kormov/invoices/EscolhaFatura.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/FrmVisFatura.h"
#include "kormov/invoices/ImprimeBoleto.h"
#include "kormov/reception/Recepcao.h"
#include "platform/printer/PrinterInfo.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace kormov;
using testsupport::ArquivoRecebidoTeste;
using testsupport::CamposFixos;

namespace {

// An invoice return of the new layout loaded by the reception, then chosen,
// viewed and its slip printed, as the user does after receiving it.
class FaturaRecebidaVistaTest : public testsupport::FaturaTest {
protected:
    // The window is declared before the bar and label that take it as parent. It is therefore
    // built before them and destroyed after them.
    QWidget janela;
    QProgressBar barra{&janela};
    QLabel rotulo{&janela};

    void SetUp() override {
        FaturaTest::SetUp();
        // The context is pointed at widgets that live as long as the fixture.
        ctx.Barra_Progresso = &barra;
        ctx.Label_Mensagem = &rotulo;
        // Creates REC, where recebe writes the return file, and GST under the test folder.
        QDir(folder()).mkpath(QStringLiteral("REC"));
        QDir(folder()).mkpath(QStringLiteral("GST"));
    }

    // Builds a type 07 totals line: a 2-character text field, then twelve groups of 4-, 3- and
    // 9-digit fields, the first holding 930, 19 and 150000 and the rest zero.
    static QString totais07() {
        CamposFixos f;
        f.texto("01", 2);
        f.numero(930, 4).numero(19, 3).numero(150000, 9);
        for (int i = 1; i < 12; ++i) {
            f.numero(0, 4).numero(0, 3).numero(0, 9);
        }
        f.numero(10, 6).numero(8, 6).numero(18, 6);
        // These values return in the viewer's totals row as 12,5, 1234,56, 0,99 and 1235,55, that
        // is, read with two implied decimals.
        f.numero(1250, 8).numero(0, 8).numero(123456, 10).numero(99, 10).numero(123555, 10);
        f.texto(" ", 1).texto(" ", 1).texto(" ", 1).texto("-", 1).texto(" ", 1).texto("-", 1);
        return f.linha();
    }
    // Builds a type 08 summary line of three groups of eight 10-digit fields, each holding g *
    // 1000 + i (1001 to 1008, 2001 to 2008, 3001 to 3008), followed by three sign characters.
    static QString resumo08() {
        CamposFixos f;
        for (int g = 1; g <= 3; ++g) {
            for (int i = 1; i <= 8; ++i) {
                f.numero(g * 1000 + i, 10);
            }
        }
        f.texto("-", 1).texto(" ", 1).texto("+", 1);
        return f.linha();
    }
    static QString fatura09() {
        CamposFixos f;
        // Four 10-character dates. The second uses dashes, and the viewer still shows it with
        // slashes as the due date.
        f.texto("26/01/2010", 10)
            .texto("10-02-2010", 10)
            .texto("01/02/2010", 10)
            .texto("28/02/2010", 10);
        f.texto("12345678901", 11).texto("FAC-778899", 15);
        for (int i = 1; i <= 8; ++i) {
            // Eight 10-digit amounts, 100 to 800. The value label's expected 8,00 matches the
            // eighth one, 800, read with two implied decimals.
            f.numero(i * 100, 10);
        }
        f.texto("-", 1).texto(" ", 1).texto(" ", 1).texto("", 10);
        f.numero(0, 9);
        for (int i = 1; i < 10; ++i) {
            f.texto("", 9);
        }
        f.numero(150, 7).texto("P", 1);
        return f.linha();
    }

    // Builds a type 19 line. In it, 930 and 19 are written as right-aligned 4-character text
    // rather than zero-filled numbers.
    static QString taxas19() {
        CamposFixos f;
        f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
        f.texto(" 930", 4).texto("  19", 4).numero(12345, 7).numero(0, 7);
        for (int i = 1; i < 12; ++i) {
            f.numero(0, 4).numero(0, 4).numero(0, 7).numero(0, 7);
        }
        f.numero(12345, 7).numero(10, 7).numero(12355, 7).texto("01500", 5).texto("", 5);
        f.texto("03", 2).texto("", 2);
        return f.linha();
    }

    void recebe() {
        // The 1234 and 0 passed here come back in the viewer as "1234/0" and in the PDF names as
        // "12340".
        ArquivoRecebidoTeste a(kGrupo, 1234, 0, true);
        a.definicaoMinima();
        a.registro06(ArquivoRecebidoTeste::Vida{});
        a.linha(QStringLiteral("07"), totais07());
        a.linha(QStringLiteral("08"), resumo08());
        a.linha(QStringLiteral("09"), fatura09());
        a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{930, 19, 9900, "S", "S", "MN FAT"}},
                         QStringLiteral("18"));
        a.linha(QStringLiteral("19"), taxas19());
        const QString caminho = a.grava(path(QStringLiteral("REC/M%1.TXT").arg(kGrupo)));
        // Reception must load the file before the current sub-group is set on the context.
        ASSERT_TRUE(Instancia_Recepcao(ctx).Recebe(caminho, false));
        ctx.Subgrupo_Atual.Codigo = kGrupo;
        ctx.Subgrupo_Atual.SBG_TIPO_GRUPO_FAT = QStringLiteral(" ");
    }

    // Returns -1 when no header has that title.
    static int coluna(const QTableWidget& grade, const QString& titulo) {
        for (int c = 0; c < grade.columnCount(); ++c) {
            if (grade.horizontalHeaderItem(c)->text() == titulo) {
                return c;
            }
        }
        return -1;
    }
};

TEST_F(FaturaRecebidaVistaTest, FaturaRecebidaEscolhidaVistaEComBoletoImpresso) {
    recebe();
    const std::vector<ItemFatura> itens = Lista_Faturas(ctx);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].texto, QStringLiteral("001234.0 vigência 01/02/2010 à 28/02/2010"));
    EXPECT_EQ(itens[0].sufixoVigencia, QStringLiteral(" vigência 01022010"));
    // The chosen invoice must be in the context before FrmVisFatura is built from it.
    ctx.Fatura_Atual = {itens[0].numero, itens[0].refatura};

    FrmVisFatura vista(ctx);
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblFatura"))->text(),
              QStringLiteral("1234/0"));
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblValor"))->text(), QStringLiteral("8,00"));
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblVencto"))->text(),
              QStringLiteral("10/02/2010"));
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblCodigo"))->text(),
              QStringLiteral("1234567.0003"));
    const auto& grade = *vista.findChild<QTableWidget*>(QStringLiteral("Spr"));
    ASSERT_EQ(grade.rowCount(), 1);
    // The name as stored, with the blanks of its fixed-width field.
    EXPECT_EQ(grade.item(0, coluna(grade, QStringLiteral("Segurado")))->text().trimmed(),
              QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(grade.item(0, coluna(grade, QStringLiteral("MN")))->text(),
              QStringLiteral("100.000"));
    EXPECT_EQ(grade.item(0, coluna(grade, QStringLiteral("Pr.Total")))->text(),
              QStringLiteral("30,50"));
    EXPECT_EQ(grade.item(0, coluna(grade, QStringLiteral("Tp Movto")))->text(),
              QStringLiteral("Sem Movimento"));

    const auto& lista = *vista.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_EQ(lista.topLevelItemCount(), 1);
    QStringList totais;
    for (int c = 0; c < lista.columnCount(); ++c) {
        totais << lista.topLevelItem(0)->text(c);
    }
    // The totals row matches the type 07 counts and amounts written by totais07.
    EXPECT_EQ(totais, (QStringList{"Incluídos", "10", "8", "1234,56", "0,99", "12,5", "1235,55"}));
    // Clicking this option replaces the list with three rows, the last being the TOTAL row.
    vista.findChild<QRadioButton*>(QStringLiteral("OptResCOB"))->click();
    ASSERT_EQ(lista.topLevelItemCount(), 3);
    QStringList total;
    for (int c = 0; c < lista.columnCount(); ++c) {
        total << lista.topLevelItem(2)->text(c);
    }
    EXPECT_EQ(total, (QStringList{"TOTAL", "1", "2", "3", "4", "30,08", "5", "6", "7", "8"}));
    EXPECT_EQ(lista.topLevelItem(0)->text(5), QStringLiteral("30,08"));
    EXPECT_EQ(lista.topLevelItem(1)->text(5), QStringLiteral("0"));

    // Its slip and statement, printed to PDF with the run's suffix, the
    // slip's bar code read back.
    insereBoleto(1234, 0);
    // The bar code font is installed before printing and removed right after IMPR_BOLETO.
    instalaArquivoFonte();
    ASSERT_TRUE(Instala_Fonte_Barras());
    ctx.Printer.select(platform::printer::pdfPrinter());
    EstadoImpressao run;
    run.Rs_Parametro = ctx.Conexao_Banco.query(
        QStringLiteral("select * from PARAMETRO where SBG_CODSBG = ?"), {kGrupo});
    run.Impressao_PDF = true;
    run.Sufixo_Vigencia = itens[0].sufixoVigencia;
    // The slip prints as a PDF named with the run's suffix, followed by the statement's PDF.
    Imprime_Boleto(ctx).IMPR_BOLETO(run);
    Remove_Fonte_Barras();
    const QString pdf =
        path(QStringLiteral("PDF/Boleto %1 ref.fat.12340 vigência 01022010.PDF").arg(kGrupo));
    // The slip's file, then the statement's, both complete.
    ASSERT_EQ(
        run.Arquivos_PDF,
        (QStringList{
            pdf, path(QStringLiteral("PDF/Fatura %1 n.12340 vigência 01022010.PDF").arg(kGrupo))}));
    // The run clears Impressao_PDF once both files are written.
    EXPECT_FALSE(run.Impressao_PDF);
    // The received sub-group's own name and address on the slip.
    const QString texto = testsupport::textoLayout(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA DE TESTE LTDA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("01001-000")));
    const QString png = path(QStringLiteral("recebida.png"));
    // Renders the slip's first page to a PNG at a resolution of 300 for the bar code reader.
    ASSERT_TRUE(testsupport::pagina(pdf, 1, 300).save(png));
    QStringList lidos =
        testsupport::executa(QStringLiteral("zbarimg"),
                             {QStringLiteral("--raw"), QStringLiteral("-q"),
                              QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"), png})
            .split(QLatin1Char('\n'));
    // Drops the empty strings left by the output's trailing newline.
    lidos.removeAll(QString());
    EXPECT_EQ(lidos, QStringList{testsupport::kCodigoBarras});
}

}  // namespace
