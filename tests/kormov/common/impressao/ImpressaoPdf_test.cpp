/*
 * End-to-end tests that print through the context's printer to the PDF printer and convert the
 * spooled PostScript (PDF/PADRAO.PRN) with Converte_PS_PDF. The resulting PDF is then inspected
 * through its text layout, its font list, its word boxes and a rendered page image. Positions are
 * given in twips and checked in points, dividing by 20. The helpers tinta and escuro read ink from
 * the rendered image, turning points into pixels with a points-per-pixel factor. A last test
 * blocks the spool folder to check that the printer error reaches the caller and leaves no
 * document open.
 */
#include "tests/support/LeituraPdf.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/impressao/ImprimePosicao.h"
#include "kormov/common/impressao/ghost.h"
#include "platform/errors/Error.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterInfo.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>
#include <QImage>

#include <cmath>

using namespace kormov;
using testsupport::PalavraPdf;

namespace {

class ImpressaoPdf : public testsupport::ProgramFolderTest {
protected:
    Contexto ctx;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Every test prints to the PDF printer, so its spool file lands in the program folder's
        // PDF subfolder.
        ctx.Printer.select(platform::printer::pdfPrinter());
    }

    // Returns the first word whose text matches exactly, as a pointer into lista that is valid
    // only while lista lives, or nullptr when none matches.
    const PalavraPdf* acha(const std::vector<PalavraPdf>& lista, const QString& texto) {
        for (const PalavraPdf& p : lista) {
            if (p.texto == texto) {
                return &p;
            }
        }
        return nullptr;
    }
};

// One text to print: font name, size and weight, top y and left x in twips, the text, and the
// ascent that places its baseline.
struct Texto {
    const char* fonte;
    double tamanho;
    bool negrito;
    int y;
    int x;
    const char* texto;
    double ascendente;  // of the font, as a fraction of its size
};

// Darkest-ink rows of a region of the page image, in points.
struct Tinta {
    double topo = -1;
    double base = -1;
};

// Scans each pixel row from y0 to y1 for a dark pixel (gray below 128) between x0 and x1, skipping
// pixels outside the image. topo is the top edge of the first such row, base the bottom edge of
// the last one, and both stay -1 if no row has ink. At 0.5 pt per pixel, ink found only in rows
// 120 to 140 gives topo 60 and base 70.5.
Tinta tinta(const QImage& imagem, double pontosPorPixel, double x0, double y0, double x1,
            double y1) {
    Tinta t;
    for (int py = int(y0 / pontosPorPixel); py <= int(y1 / pontosPorPixel); ++py) {
        for (int px = int(x0 / pontosPorPixel); px <= int(x1 / pontosPorPixel); ++px) {
            if (px >= 0 && py >= 0 && px < imagem.width() && py < imagem.height() &&
                qGray(imagem.pixel(px, py)) < 128) {
                if (t.topo < 0) {
                    t.topo = py * pontosPorPixel;
                }
                t.base = (py + 1) * pontosPorPixel;
                // One dark pixel is enough to mark a row, so the rest of that row is skipped.
                break;
            }
        }
    }
    return t;
}

bool escuro(const QImage& imagem, double pontosPorPixel, double x, double y) {
    return qGray(imagem.pixel(int(x / pontosPorPixel), int(y / pontosPorPixel))) < 128;
}

TEST_F(ImpressaoPdf, PaginaComTextosLinhaCaixaEFiguraChegaAoPdfNoLugarCerto) {
    // Capitals and digits only, so that the ink ends on the baseline, which
    // lies one ascent of the font below the top given in twips.
    const Texto textos[] = {
        {"Arial", 12, true, 1000, 1440, "DEMONSTRATIVO", 0.905},
        {"Arial", 8, false, 1500, 1440, "CEDENTE", 0.905},
        {"Courier New", 10, false, 2000, 1440, "000123456", 0.833},
        {"Courier New", 10, true, 2000, 6000, "VENCIMENTO", 0.833},
        {"Arial", 6, false, 2500, 3000, "MECÂNICA", 0.905},
    };
    for (const Texto& t : textos) {
        ctx.Printer.setFontName(QString::fromUtf8(t.fonte));
        ctx.Printer.setFontSize(t.tamanho);
        ctx.Printer.setFontBold(t.negrito);
        Imprime_Posicao(ctx, t.y, t.x, QString::fromUtf8(t.texto));
    }
    ctx.Printer.setFontName(QStringLiteral("Arial"));
    ctx.Printer.setFontSize(8);
    ctx.Printer.setFontBold(false);
    const QString valor = QStringLiteral("1.234.567,89");
    // Right-aligns the value, so its right edge falls at 11000 twips, 550 pt, which is checked
    // further down.
    Imprime_Posicao(ctx, 3000, 11000 - int(std::lround(ctx.Printer.textWidth(valor))), valor);
    ctx.Printer.line(1440, 4000, 10000, 4000);
    ctx.Printer.box(1440, 5000, 5000, 7000);
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ctx.Printer.paintPicture(figura, 6000, 5000, 3000, 1500);
    // Ends the document so the spool file is complete before the conversion reads it.
    ctx.Printer.endDoc();

    const QString ps = path(QStringLiteral("PDF/PADRAO.PRN"));
    // A name with blanks, dots and an accent, to show it reaches the converter unchanged.
    const QString pdf = path(QStringLiteral("PDF/Fatura 0001 n.10 vigência 05032006.PDF"));
    ASSERT_TRUE(QFile::exists(ps));
    ASSERT_TRUE(Converte_PS_PDF(ps, pdf));
    ASSERT_TRUE(QFile::exists(pdf));

    const QString layout = testsupport::textoLayout(pdf);
    for (const Texto& t : textos) {
        EXPECT_TRUE(layout.contains(QString::fromUtf8(t.texto))) << t.texto;
    }
    EXPECT_TRUE(layout.contains(valor));

    const QStringList fontes = testsupport::fontes(pdf);
    for (const char* familia :
         {"LiberationSans", "LiberationSans-Bold", "LiberationMono", "LiberationMono-Bold"}) {
        bool embutida = false;
        for (const QString& linha : fontes) {
            // Each font line is split on blanks. The subset tag before "+" is dropped, and the
            // field five from the end is the one read as the embedded flag.
            const QStringList campos = linha.simplified().split(QLatin1Char(' '));
            if (campos.size() >= 5 &&
                campos[0].section(QLatin1Char('+'), 1) == QLatin1String(familia)) {
                embutida = campos[campos.size() - 5] == QLatin1String("yes");
            }
        }
        EXPECT_TRUE(embutida) << familia << "\n" << fontes.join(QLatin1Char('\n')).toStdString();
    }

    const std::vector<PalavraPdf> lista = testsupport::palavras(pdf);
    // 72 points per inch / 144 pixels per inch = 0.5.
    const double ppp = 0.5;  // points per pixel at 144 dpi
    const QImage imagem = testsupport::pagina(pdf, 1, 144);
    ASSERT_FALSE(imagem.isNull());
    for (const Texto& t : textos) {
        const PalavraPdf* p = acha(lista, QString::fromUtf8(t.texto));
        ASSERT_NE(p, nullptr) << t.texto;
        EXPECT_NEAR(p->xMin, t.x / 20.0, 1.0) << t.texto;
        const Tinta marca =
            tinta(imagem, ppp, p->xMin, t.y / 20.0 - 5, p->xMax, t.y / 20.0 + t.tamanho * 1.2);
        // For "DEMONSTRATIVO" the top is 1000 / 20 = 50 pt, so the baseline is expected at 50 +
        // 0.905 × 12 = 60.86 pt.
        EXPECT_NEAR(marca.base, t.y / 20.0 + t.ascendente * t.tamanho, 1.0) << t.texto;
    }
    const PalavraPdf* p = acha(lista, valor);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->xMax, 550.0, 1.0);

    // The line at 200 pt, the box from (72, 250) to (250, 350), the red picture
    // from (300, 250) to (450, 325).
    EXPECT_TRUE(escuro(imagem, ppp, 300, 200));
    // The line at 4000 twips is 200 pt, so 3 pt above it must still be white.
    EXPECT_FALSE(escuro(imagem, ppp, 300, 197));
    // The box(1440, 5000, 5000, 7000) edges: x 72 and 250, y 250 and 350 points.
    for (const auto& [x, y] :
         {std::pair{72.0, 300.0}, {250.0, 300.0}, {150.0, 250.0}, {150.0, 350.0}}) {
        EXPECT_TRUE(escuro(imagem, ppp, x, y)) << x << "," << y;
    }
    // The box's inside is not filled.
    EXPECT_FALSE(escuro(imagem, ppp, 150, 300));
    // The picture spans x 300 to (6000 + 3000) / 20 = 450 and y 250 to (5000 + 1500) / 20 = 325,
    // so (375, 287) is its centre.
    const QRgb centro = imagem.pixel(int(375 / ppp), int(287 / ppp));
    EXPECT_GT(qRed(centro), 200);
    EXPECT_LT(qGreen(centro), 60);
    // These points lie just right of and just below the picture, so it must be stretched to the
    // box and no further.
    EXPECT_EQ(imagem.pixel(int(455 / ppp), int(287 / ppp)), qRgb(255, 255, 255));
    EXPECT_EQ(imagem.pixel(int(375 / ppp), int(330 / ppp)), qRgb(255, 255, 255));
}

TEST_F(ImpressaoPdf, FiguraDeMuitosPixelsApareceEsticadaNaCaixa) {
    // Wider and taller than a drawing surface takes in one piece.
    struct Caso {
        int largura;
        int altura;
    };
    // One very wide picture and one very tall one, each drawn into the same 150 × 75 pt box.
    for (const Caso& caso : {Caso{40000, 20}, Caso{20, 40000}}) {
        QImage figura(caso.largura, caso.altura, QImage::Format_RGB32);
        figura.fill(Qt::red);
        ctx.Printer.paintPicture(figura, 2000, 2000, 3000, 1500);
        // Each case ends its own document, so the spool file holds only that picture.
        ctx.Printer.endDoc();
        const QString pdf = path(QStringLiteral("PDF/figura.PDF"));
        ASSERT_TRUE(Converte_PS_PDF(path(QStringLiteral("PDF/PADRAO.PRN")), pdf));
        // At 72 dpi one pixel is one point, so pixel coordinates below are in points.
        const QImage imagem = testsupport::pagina(pdf, 1, 72);
        ASSERT_FALSE(imagem.isNull());
        // The box runs from (100, 100) to (250, 175) points.
        const QRgb centro = imagem.pixel(175, 137);
        EXPECT_GT(qRed(centro), 200) << caso.largura;
        EXPECT_LT(qGreen(centro), 60) << caso.largura;
        // 260 pt lies 10 pt right of the box, which must stay white.
        EXPECT_EQ(imagem.pixel(260, 137), qRgb(255, 255, 255)) << caso.largura;
    }
}

TEST_F(ImpressaoPdf, ErroDaImpressoraChegaAQuemImprime) {
    // A file where the spool folder should be: the printer cannot spool.
    QFile bloqueio(path(QStringLiteral("PDF")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    try {
        Imprime_Posicao(ctx, 1000, 1000, QStringLiteral("TEXTO"));
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::printer::kErroImpressora);
    }
    // After the failure no document stays open, and ending the document again must not throw.
    EXPECT_FALSE(ctx.Printer.documentOpen());
    EXPECT_NO_THROW(ctx.Printer.endDoc());
}

}  // namespace
