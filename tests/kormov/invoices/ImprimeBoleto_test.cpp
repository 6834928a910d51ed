/*
 * Checks that Imprime_Boleto::IMPR_BOLETO lays out the payment slip, encodes its barcode and
 * reports failures. Each case prints into the PDF spool, converts it with Converte_PS_PDF and
 * reads the words and barcodes back from the file. The fixture supplies the context, the run
 * record, the slip rows (insereBoleto) and the text fields, and MessageBoxSeam records the notices
 * that would be shown. Places are given in twips and compared with word boxes in points, a twip
 * being a twentieth of a point. Further cases cover an odd-length code, a code with a non-digit, a
 * run with no slip, PDF runs and a failing conversion.
 */
#include "tests/kormov/invoices/BoletoFixture.h"
#include "tests/support/LeituraPdf.h"

#include "kormov/common/Mensagens.h"
#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/ImprimeBoleto.h"
#include "platform/errors/Error.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

using namespace kormov;
using platform::ui::MessageBoxSeam;
using testsupport::PalavraPdf;

namespace {

// Where a text of the slip lies: its top and left in twips; a left of 0
// means right-aligned at 11000 twips.
struct Lugar {
    // Expected top of the text's first word, in twips; it matches within 2.5 points.
    int topo;
    // Expected left in twips, matched within 1 point; 0 switches the check to the last word's
    // right edge.
    int esquerda;
    // Split on spaces; the parts must appear as consecutive words in the PDF's word list.
    QString texto;
};

// Fixture that drives one print and hands back the resulting PDF for the checks below.
class ImprimeBoletoTest : public testsupport::BoletoTest {
protected:
    // The slip printed and ended, as the PDF file it converts into.
    QString imprimeEmPdf() {
        // Prints on the printer held in ctx; endDoc must come before the conversion so that the
        // spool file is complete.
        Imprime_Boleto(ctx).IMPR_BOLETO(run);
        ctx.Printer.endDoc();
        const QString pdf = path(QStringLiteral("PDF/lido.PDF"));
        // EXPECT rather than ASSERT: a failed conversion is reported, but the path is still
        // returned, so later reads of the missing file fail in turn.
        EXPECT_TRUE(Converte_PS_PDF(platform::printer::pdfSpoolPath(), pdf));
        return pdf;
    }

    // The text's words found one after the other from its place on.
    static bool estaNoLugar(const std::vector<PalavraPdf>& palavras, const Lugar& l,
                            QString* onde) {
        // SkipEmptyParts keeps double spaces from producing empty parts that no word could match.
        const QStringList partes = l.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (size_t i = 0; i < palavras.size(); ++i) {
            const PalavraPdf& p = palavras[i];
            // Each start word must lie on the text's line: topo/20 converts twips to points, e.g.
            // topo 790 accepts a yMin from 37 to 42.
            if (std::abs(p.yMin - l.topo / 20.0) > 2.5) {
                continue;
            }
            // A left-aligned text must also start within a point of its left, e.g. 6350 twips is
            // 317.5 points.
            if (l.esquerda > 0 && std::abs(p.xMin - l.esquerda / 20.0) > 1.0) {
                continue;
            }
            // The run of parts must fit in the remaining words before they are compared one by
            // one; any mismatch rejects this start word.
            bool junto = i + partes.size() <= palavras.size();
            for (int k = 0; junto && k < partes.size(); ++k) {
                junto = palavras[i + size_t(k)].texto == partes[k];
            }
            if (!junto) {
                continue;
            }
            // Last word of the matched run, used for the right-edge check.
            const PalavraPdf& ultima = palavras[i + size_t(partes.size()) - 1];
            // Right-aligned texts must end at 550 points (11000 twips). A near miss records in
            // onde where the text ended and the search goes on, so a later exact match still
            // succeeds.
            if (l.esquerda == 0 && std::abs(ultima.xMax - 550.0) > 1.0) {
                *onde = QStringLiteral("ends at %1").arg(ultima.xMax);
                continue;
            }
            return true;
        }
        // No start word fitted; onde holds the last right-edge miss, if there was one.
        return false;
    }
};

// Prints the slip of invoice 123 and checks every caption and datum at its place. It also checks
// the receipt caption against the bank name, the barcode read back from the page and the fields
// the print fills.
TEST_F(ImprimeBoletoTest, LegendasEDadosNosSeusLugaresEOCodigoDeBarrasLidoDeVolta) {
    insereBoleto(123, 0);
    const QString pdf = imprimeEmPdf();

    // Entries with a left of 0 are right-aligned amounts and codes, checked against the 550-point
    // edge.
    const Lugar lugares[] = {
        // The frame's captions.
        {790, 500, QStringLiteral("Cedente")},
        {790, 6350, QStringLiteral("Agência/Código Cedente")},
        {790, 9850, QStringLiteral("Vencimento")},
        {1250, 500, QStringLiteral("Sacado")},
        {1250, 6350, QStringLiteral("Empresa")},
        {1250, 8390, QStringLiteral("N.Documento/Certificado")},
        {1250, 9860, QStringLiteral("Valor do Documento")},
        {2390, 8350, QStringLiteral("Autenticação Mecânica / FICHA DE COMPENSAÇÃO")},
        {2750, 10730, QStringLiteral("Corte Aqui")},
        {3300, 500, QStringLiteral("Local de Pagamento")},
        {3320, 10000, QStringLiteral("Vencimento")},
        {3700, 500, QStringLiteral("Cedente")},
        {3700, 9200, QStringLiteral("Agência/Código cedente")},
        {4100, 500, QStringLiteral("Data de Emissão")},
        {4100, 1750, QStringLiteral("Número do Documento")},
        {4100, 5740, QStringLiteral("Espécie Doc.")},
        {4100, 6790, QStringLiteral("Aceite")},
        {4100, 7790, QStringLiteral("Data Processamento")},
        {4100, 9200, QStringLiteral("Nosso número/Código cedente")},
        {4550, 500, QStringLiteral("Uso do Banco")},
        {4550, 2760, QStringLiteral("Carteira")},
        {4550, 3960, QStringLiteral("Espécie")},
        {4550, 5150, QStringLiteral("Quantidade")},
        {4550, 6550, QStringLiteral("Valor")},
        {4550, 9200, QStringLiteral("(=)Valor Documento")},
        {4890, 500, QStringLiteral("Instruções (texto de responsabilidade do cedente)")},
        {4890, 9200, QStringLiteral("(-)Desconto/Abatimento")},
        {5260, 9200, QStringLiteral("(-)Outras Deduções")},
        {5600, 9200, QStringLiteral("(+)Multa/Mora")},
        {6000, 9200, QStringLiteral("(+)Outros Acréscimos")},
        {6360, 9200, QStringLiteral("(=)Valor Cobrado")},
        {6800, 500, QStringLiteral("Sacado")},
        {7450, 500, QStringLiteral("Sacador/Avalista")},
        {7650, 8600, QStringLiteral("Autenticação Mecânica / FICHA DE COMPENSAÇÃO")},
        {8550, 10720, QStringLiteral("Corte Aqui")},
        // The data of the slip and of the sub-group.
        {380, 3540, QStringLiteral("237-2")},
        {380, 4800, QStringLiteral("BANCO VANTORA")},
        {1000, 500, QStringLiteral("Vantora Seguros de Vida e Previdência S/A")},
        {1000, 6400, QStringLiteral("3381-2/0012345-6")},
        {1000, 9850, QStringLiteral("10/03/2005")},
        {1500, 500, QStringLiteral("EMPRESA DE TESTE LTDA")},
        {1500, 6350, QStringLiteral("09/000012345-1")},
        {1500, 8400, QStringLiteral("REFCLI77")},
        {1500, 9860, QStringLiteral("1.266,85")},
        {3000, 500, QStringLiteral("BANCO VANTORA")},
        {2990, 3440, QStringLiteral("237-2")},
        {3000, 4460, QStringLiteral("23793.38128 60000.000003 00123.456705 1 12345000124750")},
        {3430, 500, QStringLiteral("PAGAVEL EM QUALQUER BANCO")},
        {3580, 500, QStringLiteral("ATE O VENCIMENTO")},
        {3500, 0, QStringLiteral("10/03/2005")},
        {3900, 500, QStringLiteral("Vantora Seguros de Vida e Previdência S/A")},
        {3900, 0, QStringLiteral("3381-2/0012345-6")},
        {4300, 500, QStringLiteral("26/01/2005")},
        // The policy number zero-filled to nine digits, endorsement,
        // instalment and number of instalments run together.
        {4300, 1750, QStringLiteral("00123456700000420112")},
        {4300, 5740, QStringLiteral("DUPLSEG")},
        {4300, 6790, QStringLiteral("NAO")},
        {4300, 7790, QStringLiteral("27/01/2005")},
        {4300, 0, QStringLiteral("09/000012345-1")},
        {4700, 500, QStringLiteral("BAIXA99")},
        {4700, 2780, QStringLiteral("CART09")},
        {4700, 3960, QStringLiteral("REAL")},
        {4700, 5150, QStringLiteral("QTD7")},
        {4700, 6550, QStringLiteral("VALMOEDA")},
        {4700, 0, QStringLiteral("1.247,50")},
        {5055, 0, QStringLiteral("0,00")},
        {5150, 500, QStringLiteral("Não aceitar valores diferentes dos impressos ou rasurados")},
        {5450, 0, QStringLiteral("100.000,01")},
        {5800, 0, QStringLiteral("12,35")},
        {6200, 0, QStringLiteral("7,00")},
        {6500, 0, QStringLiteral("1.266,85")},
        {6820, 900, QStringLiteral("EMPRESA DE TESTE LTDA")},
        {7000, 900, QStringLiteral("RUA DAS FLORES, 100")},
        {7180, 900, QStringLiteral("01001-000")},
        {7180, 2500, QStringLiteral("SÃO PAULO")},
        {7180, 5000, QStringLiteral("SP")},
        {7180, 10000, QStringLiteral("BAIXA99")},
        {7450, 1500, QStringLiteral("EST. APOIO 000001002")},
        {7450, 3500, QStringLiteral("EST. VENDA 000001001")},
        {7450, 6000, QStringLiteral("VIDA EM GRUPO")},
    };
    // Copied into a vector so that the generated instruction lines can be appended.
    std::vector<Lugar> todos(std::begin(lugares), std::end(lugares));
    for (int i = 1; i <= 9; ++i) {
        todos.push_back({5300 + (i - 1) * 150, 500, QStringLiteral("INSTRUCAO%1").arg(i)});
    }
    // Word boxes from the converted file, in points, in the order estaNoLugar walks them.
    const std::vector<PalavraPdf> palavras = testsupport::palavras(pdf);
    for (const Lugar& l : todos) {
        // Fresh for each entry, so a failure message shows only that entry's right-edge miss.
        QString onde;
        EXPECT_TRUE(estaNoLugar(palavras, l, &onde))
            << l.texto.toStdString() << " at " << l.topo << "," << l.esquerda << " "
            << onde.toStdString();
    }
    // The receipt's caption on the bank's line, no nearer than its own place
    // and clear of the bank's name.
    const auto naLinha = [&palavras](const QString& texto, int topo) {
        // First word with exactly this text whose top lies within 2.5 points of the given line.
        return std::find_if(palavras.begin(), palavras.end(), [&](const PalavraPdf& p) {
            return p.texto == texto && std::abs(p.yMin - topo / 20.0) <= 2.5;
        });
    };
    const auto banco = naLinha(QStringLiteral("VANTORA"), 380);
    const auto recibo = naLinha(QStringLiteral("RECIBO"), 400);
    // Both words must exist before their boxes are read below.
    ASSERT_NE(banco, palavras.end());
    ASSERT_NE(recibo, palavras.end());
    // The receipt caption starts no earlier than 7000 twips, with a point of slack (349 points).
    EXPECT_GE(recibo->xMin, 7000 / 20.0 - 1.0);
    // At least 2 points of gap after the bank name, so the two never run together.
    EXPECT_GT(recibo->xMin, banco->xMax + 2.0);
    QString onde;
    // The caption's full text must then read on from its measured left, converted back to twips by
    // lround(xMin × 20).
    EXPECT_TRUE(estaNoLugar(
        palavras, {400, int(std::lround(recibo->xMin * 20)), QStringLiteral("RECIBO DO SACADO")},
        &onde));

    // Amounts of different lengths all end at the same edge.
    EXPECT_EQ(testsupport::codigosIntercalados(pdf, path(QStringLiteral("boleto.png"))),
              QStringList{testsupport::kCodigoBarras});
    // Text1 holds the code as stored; the print fills Text2 with 24 characters and Text3 with the
    // same text.
    EXPECT_EQ(Text1.text(), testsupport::kCodigoBarras);
    EXPECT_EQ(Text2.text().size(), 24);
    EXPECT_EQ(Text3.text(), Text2.text());
    // A normal run shows no notice.
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    // Without Impressao_PDF, no slip file is written under the group's name.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("PDF/Boleto %1 ref.fat.1230.PDF").arg(kGrupo))));
}

// A code one character short is warned about once, and the slip is still printed with its texts
// but with no barcode.
TEST_F(ImprimeBoletoTest, CodigoDeTamanhoImparAvisaEImprimeSemBarras) {
    // Drops the last character of the fixture's code.
    insereBoleto(123, 0, {{QStringLiteral("BOL_COD_BARRAS"), testsupport::kCodigoBarras.left(43)}});
    const QString pdf = imprimeEmPdf();
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text, QStringLiteral("Erro na Quantidade de caracteres"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Exclamation);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, kTituloPrograma);
    // The slip's texts are still printed around the missing bars.
    EXPECT_TRUE(testsupport::textoLayout(pdf).contains(QStringLiteral("RECIBO DO SACADO")));
    EXPECT_TRUE(testsupport::textoLayout(pdf).contains(QStringLiteral("VIDA EM GRUPO")));
    EXPECT_TRUE(testsupport::codigosIntercalados(pdf, path(QStringLiteral("impar.png"))).isEmpty());
    // Text1 keeps the short code, while Text2 stays empty instead of getting the 24 characters of
    // a full print.
    EXPECT_EQ(Text1.text(), testsupport::kCodigoBarras.left(43));
    EXPECT_TRUE(Text2.text().isEmpty());
}

// With the slip inserted under invoice 124, IMPR_BOLETO shows the other-group notice with no icon
// and the default title, and opens no document.
TEST_F(ImprimeBoletoTest, FaturaSemBoletoNaoImprimeNada) {
    insereBoleto(124, 0);
    Imprime_Boleto(ctx).IMPR_BOLETO(run);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text, QStringLiteral("Boleto impresso por outro grupo"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::None);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, platform::ui::kTituloPadrao);
    EXPECT_FALSE(ctx.Printer.documentOpen());
}

// A letter inside the code makes one pair of digits non-numeric. The print raises error 13 with
// this source and text, and leaves no document open.
TEST_F(ImprimeBoletoTest, ParQueNaoENumeroEncerraODocumentoComErro) {
    QString codigo = testsupport::kCodigoBarras;
    codigo[20] = QLatin1Char('x');
    insereBoleto(123, 0, {{QStringLiteral("BOL_COD_BARRAS"), codigo}});
    try {
        Imprime_Boleto(ctx).IMPR_BOLETO(run);
        // Reached only if IMPR_BOLETO returns normally.
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.source(), QStringLiteral("Classe Imprime Boleto -IMPR_BOLETO"));
        EXPECT_EQ(e.description(), QStringLiteral("Tipos incompatíveis"));
    }
    EXPECT_FALSE(ctx.Printer.documentOpen());
}

// A PDF run writes the slip under a name built from the group, 1230 and the run's suffix, and
// lists it first in Arquivos_PDF with the statement's file after it. It leaves the printer in
// landscape and clears Impressao_PDF.
TEST_F(ImprimeBoletoTest, ExecucaoPdfGravaOBoletoEPassaAoDemonstrativoEmPaisagem) {
    insereBoleto(123, 0);
    run.Impressao_PDF = true;
    run.Sufixo_Vigencia = QStringLiteral(" vigência 01022005");
    Imprime_Boleto(ctx).IMPR_BOLETO(run);
    const QString pdf =
        path(QStringLiteral("PDF/Boleto %1 ref.fat.1230 vigência 01022005.PDF").arg(kGrupo));
    EXPECT_EQ(run.Arquivos_PDF.value(0), pdf);
    // The statement follows in a file of its own.
    EXPECT_EQ(run.Arquivos_PDF.value(1),
              path(QStringLiteral("PDF/Fatura %1 n.1230 vigência 01022005.PDF").arg(kGrupo)));
    ASSERT_TRUE(QFile::exists(pdf));
    // The barcode decodes from the saved file itself.
    EXPECT_EQ(testsupport::codigosIntercalados(pdf, path(QStringLiteral("pdf.png"))),
              QStringList{testsupport::kCodigoBarras});
    EXPECT_EQ(ctx.Printer.orientation(), platform::printer::kPaisagem);
    // The flag is cleared once the run is over.
    EXPECT_FALSE(run.Impressao_PDF);
}

// A PDF run with no slip row writes no slip file, yet it still produces the statement's file.
TEST_F(ImprimeBoletoTest, ExecucaoPdfSemBoletoNaoGravaArquivoDoBoleto) {
    run.Impressao_PDF = true;
    run.Sufixo_Vigencia = QStringLiteral(" vigência 01022005");
    Imprime_Boleto(ctx).IMPR_BOLETO(run);
    // Only the statement's file, and its notices after the slip's message.
    ASSERT_EQ(run.Arquivos_PDF.size(), 1);
    EXPECT_TRUE(QFileInfo(run.Arquivos_PDF[0]).fileName().startsWith(QStringLiteral("Fatura ")));
    EXPECT_TRUE(QDir(path(QStringLiteral("PDF"))).entryList({QStringLiteral("Boleto*")}).isEmpty());
    // The third notice is not checked here.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 3u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text, QStringLiteral("Boleto impresso por outro grupo"));
    EXPECT_EQ(MessageBoxSeam::shown()[1].text,
              QStringLiteral("Geração do Boleto/Fatura em PDF Gerados c/ Sucesso!!"));
    EXPECT_EQ(ctx.Printer.orientation(), platform::printer::kPaisagem);
}

// When the conversion cannot write its output, IMPR_BOLETO raises an error from this source whose
// text names the PDF. It adds no file to Arquivos_PDF and closes the document.
TEST_F(ImprimeBoletoTest, ConversaoQueFalhaEErroENaoSucesso) {
    insereBoleto(123, 0);
    run.Impressao_PDF = true;
    // A folder where the PDF file should go: the conversion cannot write it.
    ASSERT_TRUE(
        QDir(folder()).mkpath(QStringLiteral("PDF/Boleto %1 ref.fat.1230.PDF").arg(kGrupo)));
    try {
        Imprime_Boleto(ctx).IMPR_BOLETO(run);
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Classe Imprime Boleto -IMPR_BOLETO"));
        EXPECT_TRUE(e.description().contains(QStringLiteral("PDF")))
            << e.description().toStdString();
    }
    // The slip's path is not listed when its file could not be written.
    EXPECT_TRUE(run.Arquivos_PDF.isEmpty());
    EXPECT_FALSE(ctx.Printer.documentOpen());
}

}  // namespace
