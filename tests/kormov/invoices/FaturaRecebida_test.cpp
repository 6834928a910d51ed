// Invoices loaded the way the program loads one, a received file through the
// reception into the invoice tables, then printed, chosen and viewed.
#include "tests/kormov/invoices/FaturaFixture.h"
#include "tests/kormov/invoices/PaginasPdf.h"
#include "tests/support/ArquivoRecebidoTeste.h"
#include "tests/support/CpfTeste.h"
#include "tests/support/LeituraPdf.h"

#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/invoices/EscolhaFatura.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/FrmVisFatura.h"
#include "kormov/invoices/ImprimeBoleto.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/reception/Recepcao.h"
#include "platform/printer/PrinterInfo.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <vector>

using namespace kormov;
using testsupport::ArquivoRecebidoTeste;
using testsupport::CamposFixos;

namespace {

using testinvoices::Linha;

// The insurer's totals of one movement type (new layout): the main
// coverage's capital, the counts, the assistance and premium amounts and the
// six signs.
struct Totais07 {
    // The two-character movement type written at the start of the record.
    const char* tipo;
    qint64 capital;
    int qtdeVg, qtdeAp;
    qint64 assistencia, premioVg, premioAp, total;
    // Copied as text into the record's final six-character field.
    const char* sinais;
};

// Builds one 07 record: the type, then twelve coverage slots of 4, 3 and 9 digits, with only the
// first filled (930, 19 and t.capital). After that come the two counts and their sum, five amounts
// and the signs. The third count is computed, so counts of 10 and 8 write 18.
QString totais07(const Totais07& t) {
    CamposFixos f;
    f.texto(QString::fromLatin1(t.tipo), 2);
    f.numero(930, 4).numero(19, 3).numero(t.capital, 9);
    // Slots 2 to 12 are written as zeros so the record keeps its fixed width.
    for (int i = 1; i < 12; ++i) {
        f.numero(0, 4).numero(0, 3).numero(0, 9);
    }
    f.numero(t.qtdeVg, 6).numero(t.qtdeAp, 6).numero(t.qtdeVg + t.qtdeAp, 6);
    // The 8-wide amount after the assistance is always zero in these records.
    f.numero(t.assistencia, 8)
        .numero(0, 8)
        .numero(t.premioVg, 10)
        .numero(t.premioAp, 10)
        .numero(t.total, 10);
    f.texto(QString::fromLatin1(t.sinais), 6);
    return f.linha();
}

// The rates of plan 1 and its titulars, with the first assistance's amount
// and service code as written (blank for none).
QString taxas19(const QString& assistencia, const QString& servico) {
    // The first slot carries ramo " 930" and coverage "  19" as right-aligned text, followed by
    // 12345 and 0.
    CamposFixos f;
    f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
    f.texto(QStringLiteral(" 930"), 4)
        .texto(QStringLiteral("  19"), 4)
        .numero(12345, 7)
        .numero(0, 7);
    // The other eleven slots are zero, keeping the record at its fixed width.
    for (int i = 1; i < 12; ++i) {
        f.numero(0, 4).numero(0, 4).numero(0, 7).numero(0, 7);
    }
    // The third 7-wide value is the sum of the first two, 12345 + 10 = 12355. The assistance and
    // service fields that follow are each padded with blanks.
    f.numero(12345, 7).numero(10, 7).numero(12355, 7).texto(assistencia, 5).branco(5);
    f.texto(servico, 2).branco(2);
    return f.linha();
}

// Each test runs a received file through the reception first, then checks what the invoice
// printing and viewing code makes of the stored rows.
class FaturaRecebidaTest : public testsupport::FaturaRecebidaFixture {
protected:
    // An invoice return of the new layout through the reception: the minimal
    // definition, the lives, the totals, summary and header, the invoice's
    // coverage of the titulars and their rates.
    void recebe(const std::vector<ArquivoRecebidoTeste::Vida>& vidas,
                const std::vector<Totais07>& totais,
                const ArquivoRecebidoTeste::Cobertura& cobertura, const QString& assistencia,
                const QString& servico) {
        // The file is for kGrupo, invoice 1234 with refatura 0, which is the invoice the tests
        // then print and list.
        ArquivoRecebidoTeste a(kGrupo, 1234, 0, true);
        a.definicaoMinima();
        for (const ArquivoRecebidoTeste::Vida& v : vidas) {
            a.registro06(v);
        }
        // Records are appended in the order the calls make them: 06 lives, 07 totals, 08, 09, then
        // the 02 coverage and its 19 rates.
        for (const Totais07& t : totais) {
            a.linha(QStringLiteral("07"), totais07(t));
        }
        a.linha(QStringLiteral("08"), ArquivoRecebidoTeste::campos08());
        a.linha(QStringLiteral("09"), ArquivoRecebidoTeste::campos09(true));
        a.registro02Novo(1, 1, {cobertura}, QStringLiteral("18"));
        a.linha(QStringLiteral("19"), taxas19(assistencia, servico));
        // grava returns the path it wrote to, and that path is the one handed to the reception.
        const QString caminho = a.grava(path(QStringLiteral("REC/M%1.TXT").arg(kGrupo)));
        // This ASSERT stops only recebe. After a failed reception the calling test goes on against
        // whatever the tables hold.
        ASSERT_TRUE(Instancia_Recepcao(ctx).Recebe(caminho, false));
        // Set again after the reception, so the printing and viewing code read kGrupo with a blank
        // billing type, the case other than "P".
        ctx.Subgrupo_Atual.Codigo = kGrupo;
        ctx.Subgrupo_Atual.SBG_TIPO_GRUPO_FAT = QStringLiteral(" ");
    }

    // Finds a column by its header text rather than by index, and returns -1 when no header
    // matches.
    static int coluna(const QTableWidget& grade, const QString& titulo) {
        for (int c = 0; c < grade.columnCount(); ++c) {
            if (grade.horizontalHeaderItem(c)->text() == titulo) {
                return c;
            }
        }
        return -1;
    }
};
using FaturaRecebidaVistaTest = FaturaRecebidaTest;

TEST_F(FaturaRecebidaTest, TotaisDoExtratoSaoAsSomasDasVidasRecebidas) {
    const QStringList nomes{QStringLiteral("ALICE RECEBIDA"), QStringLiteral("BRUNO RECEBIDO"),
                            QStringLiteral("CELIA RECEBIDA")};
    std::vector<ArquivoRecebidoTeste::Vida> recebidas;
    for (int i = 0; i < nomes.size(); ++i) {
        ArquivoRecebidoTeste::Vida v;
        // Certificates 1 to 3 are zero-padded to nine digits.
        v.certificado = QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'));
        v.cpf = testsupport::cpfValido(123456780 + i);
        v.nome = nomes[i];
        // The amounts carry two implied decimals: 0003050 becomes 30,50 per life, so three lives
        // total 91,50.
        v.premioVg = QStringLiteral("0002000");
        v.premioAp = QStringLiteral("0001050");
        v.premioTotal = QStringLiteral("0003050");
        v.sinalTotal = QStringLiteral(" ");
        v.serv1 = QStringLiteral("  ");
        v.assist1 = QStringLiteral("     ");
        v.capitais = {
            ArquivoRecebidoTeste::Capital{930, 19, 100000 + 1000 * i, QStringLiteral(" ")}};
        recebidas.push_back(v);
    }
    // Every sign of the totals blank.
    std::vector<Totais07> porTipo;
    // One 07 record for each of types 00, 05 and 10, all with the same figures: 3 + 3 lives and
    // premiums 6000 + 3150 = 9150, that is, three times the per-life 2000 and 1050.
    for (const char* tipo : {"00", "05", "10"}) {
        porTipo.push_back({tipo, 303000, 3, 3, 0, 6000, 3150, 9150, "      "});
    }
    recebe(recebidas, porTipo, {930, 19, 10000, "S", "S", "MN"}, QString(), QString());

    // PDF printer in landscape. With Gerar_PDF set, IMPR_FATURA writes a file and reports its path
    // in Arquivo_PDF.
    ctx.Printer.select(platform::printer::pdfPrinter());
    ctx.Printer.setOrientation(platform::printer::kPaisagem);
    ImpressaoFatura pedido;
    pedido.Codigo = kGrupo;
    pedido.Fatura.Numero_Fatura = 1234;
    pedido.Gerar_PDF = true;
    pedido.Sufixo_Vigencia = QStringLiteral(" vigência 01022010");
    Imprime_Fatura(ctx).IMPR_FATURA(pedido);
    // The file name joins invoice 1234 and refatura 0 into 12340, then appends the suffix given in
    // the request.
    ASSERT_EQ(pedido.Arquivo_PDF,
              path(QStringLiteral("PDF/Fatura %1 n.12340 vigência 01022010.PDF").arg(kGrupo)));

    double capitais = 0, premiosVg = 0, totais = 0;
    int vidas = 0;
    const Linha* linhaTotais = nullptr;
    // The PDF's words are grouped into lines. The keys 6300, 14580 and 16000 pick the same columns
    // on the life rows and on the totals row.
    const std::vector<Linha> ls = testinvoices::linhas(testsupport::palavras(pedido.Arquivo_PDF));
    for (const Linha& l : ls) {
        // Life rows are recognised by the "RECEBID" that all three names share. A missing value
        // counts as 0.
        if (l.texto().contains(QStringLiteral("RECEBID"))) {
            ++vidas;
            capitais += l.valorEm(6300).value_or(0);
            premiosVg += l.valorEm(14580).value_or(0);
            totais += l.valorEm(16000).value_or(0);
        }
        // If several lines start this way, the last one is kept. The pointer stays valid because
        // ls outlives the loop.
        if (l.texto().startsWith(QStringLiteral("Vidas s/ Movim."))) {
            linhaTotais = &l;
        }
    }
    EXPECT_EQ(vidas, 3);
    ASSERT_NE(linhaTotais, nullptr);
    // Key 2700 holds the count of lives without movement, 3 here.
    EXPECT_EQ(linhaTotais->valorEm(2700), std::optional<double>(3));
    EXPECT_EQ(linhaTotais->valorEm(6300), std::optional<double>(capitais));
    EXPECT_NEAR(linhaTotais->valorEm(14580).value_or(0), premiosVg, 0.001);
    EXPECT_NEAR(linhaTotais->valorEm(16000).value_or(0), totais, 0.001);
    // This also pins the absolute figure, 3 × 30,50 = 91,50, so both sides being wrong in the same
    // way still fails.
    EXPECT_NEAR(totais, 91.5, 0.001);
}

TEST_F(FaturaRecebidaVistaTest, FaturaRecebidaEscolhidaVistaEComBoletoImpresso) {
    // One default life and a single type 01 totals record with 10 VG and 8 AP lives and a first
    // assistance of 01500 with service 03.
    recebe({ArquivoRecebidoTeste::Vida{}},
           {{"01", 150000, 10, 8, 1250, 123456, 99, 123555, "   - -"}},
           {930, 19, 9900, "S", "S", "MN FAT"}, QStringLiteral("01500"), QStringLiteral("03"));
    // One item per stored invoice. Its text shows the number and refatura as 001234.0 followed by
    // the coverage period, and sufixoVigencia is the form used in file names.
    const std::vector<ItemFatura> itens = Lista_Faturas(ctx);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].texto, QStringLiteral("001234.0 vigência 01/02/2010 à 28/02/2010"));
    EXPECT_EQ(itens[0].sufixoVigencia, QStringLiteral(" vigência 01022010"));
    // The window reads the invoice to show from ctx.Fatura_Atual, so this is set before
    // FrmVisFatura is built.
    ctx.Fatura_Atual = {itens[0].numero, itens[0].refatura};

    FrmVisFatura vista(ctx);
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblFatura"))->text(),
              QStringLiteral("1234/0"));
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblValor"))->text(), QStringLiteral("8,00"));
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblVencto"))->text(),
              QStringLiteral("10/02/2010"));
    // kGrupo loses its two leading zeros and is split after the seventh remaining digit:
    // 0012345670003 becomes 1234567.0003.
    EXPECT_EQ(vista.findChild<QLabel*>(QStringLiteral("lblCodigo"))->text(),
              QStringLiteral("1234567.0003"));
    const auto& grade = *vista.findChild<QTableWidget*>(QStringLiteral("Spr"));
    ASSERT_EQ(grade.rowCount(), 1);
    // The name as stored, with the blanks of its fixed-width field.
    EXPECT_EQ(grade.item(0, coluna(grade, QStringLiteral("Segurado")))->text().trimmed(),
              QStringLiteral("JOSÉ DA SILVA"));
    // The capital shows with a dot for thousands and no decimals.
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
    // The list opens in the totalizer view. 1234,56 and 0,99 come from premioVg 123456 and
    // premioAp 99 with two implied decimals, 12,5 from assistance 1250 and 1235,55 from total
    // 123555; trailing zeros are dropped.
    EXPECT_EQ(totais, (QStringList{"Incluídos", "10", "8", "1234,56", "0,99", "12,5", "1235,55"}));
    // Choosing the billing summary replaces the rows, and the third row is TOTAL.
    vista.findChild<QRadioButton*>(QStringLiteral("OptResCOB"))->click();
    ASSERT_EQ(lista.topLevelItemCount(), 3);
    QStringList total;
    for (int c = 0; c < lista.columnCount(); ++c) {
        total << lista.topLevelItem(2)->text(c);
    }
    EXPECT_EQ(total, (QStringList{"TOTAL", "1", "2", "3", "4", "30,08", "5", "6", "7", "8"}));
    // Column 5 (services) shows 30,08 on the first row and on TOTAL, and 0 on the second row.
    EXPECT_EQ(lista.topLevelItem(0)->text(5), QStringLiteral("30,08"));
    EXPECT_EQ(lista.topLevelItem(1)->text(5), QStringLiteral("0"));

    // Its slip and statement, printed to PDF with the run's suffix, the
    // slip's bar code read back.
    insereBoleto(1234, 0);
    // The font file is copied into place, installed for this print and removed straight after it,
    // before any check on the output.
    instalaArquivoFonte();
    ASSERT_TRUE(Instala_Fonte_Barras());
    ctx.Printer.select(platform::printer::pdfPrinter());
    EstadoImpressao run;
    // The run state gets the sub-group's PARAMETRO rows and the same suffix that the invoice list
    // produced.
    run.Rs_Parametro = ctx.Conexao_Banco.query(
        QStringLiteral("select * from PARAMETRO where SBG_CODSBG = ?"), {kGrupo});
    run.Impressao_PDF = true;
    run.Sufixo_Vigencia = itens[0].sufixoVigencia;
    // Prints the slip and then the statement. Arquivos_PDF lists the two files in that order, and
    // Impressao_PDF reads false afterwards.
    Imprime_Boleto(ctx).IMPR_BOLETO(run);
    Remove_Fonte_Barras();
    const QString pdf =
        path(QStringLiteral("PDF/Boleto %1 ref.fat.12340 vigência 01022010.PDF").arg(kGrupo));
    // The slip's file, then the statement's, both complete.
    ASSERT_EQ(
        run.Arquivos_PDF,
        (QStringList{
            pdf, path(QStringLiteral("PDF/Fatura %1 n.12340 vigência 01022010.PDF").arg(kGrupo))}));
    EXPECT_FALSE(run.Impressao_PDF);
    // The received sub-group's own name and address on the slip.
    const QString texto = testsupport::textoLayout(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA DE TESTE LTDA"))) << texto.toStdString();
    // The eight-digit postal code from PARAMETRO appears with a dash after its fifth digit.
    EXPECT_TRUE(texto.contains(QStringLiteral("01001-000")));
    // The interleaved bar code is read back from the PDF through an image written to recebida.png.
    // Exactly one code is found, equal to kCodigoBarras, so the blanks around it in BOL_COD_BARRAS
    // are not encoded.
    EXPECT_EQ(testsupport::codigosIntercalados(pdf, path(QStringLiteral("recebida.png"))),
              QStringList{testsupport::kCodigoBarras});
}

}  // namespace
