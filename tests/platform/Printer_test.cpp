/*
 * Exercises Printer, which draws text, lines, boxes and pictures placed in twips and produces
 * PostScript only when endDoc runs. With the PDF printer selected, endDoc writes the file
 * PDF/PADRAO.PRN under the program folder; with a CUPS queue selected, it submits a job to that
 * queue. PrinterTest selects the PDF printer before every test and reads the spool back to inspect
 * page media and where text was placed. PrinterNaFilaTest adds a CUPS server with one queue and
 * reads what that queue's printer received. Refused settings raise platform::Error with a numbered
 * code, and select restores a printer's defaults.
 */
#include "platform/printer/Printer.h"
#include "platform/errors/Error.h"
#include "platform/printer/CupsQueue.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrinterInfo.h"
#include "tests/support/CupsServer.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>

#include <functional>

using namespace platform::printer;

namespace {

// The fixture provides a program folder, and path() resolves names inside it; the spool file is
// looked for there.
class PrinterTest : public testsupport::ProgramFolderTest {
protected:
    // One Printer per test, shared with the helpers below that read what it produced.
    Printer printer;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        // select resets copies, orientation, quality and paper, so every test starts from the PDF
        // printer's defaults.
        printer.select(pdfPrinter());
    }

    QString spool() const { return path(QStringLiteral("PDF/PADRAO.PRN")); }

    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value. A missing file records a failure and gives an empty string.
    QString spoolText() const {
        QFile file(spool());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll());
    }

    // The paper of each page, as the PostScript declares it.
    QStringList pageSizes() const {
        QStringList sizes;
        // Each %%PageMedia comment holds one page's paper name, in page order, for example A4 or
        // 297x210mm for a landscape page.
        static const QRegularExpression media(QStringLiteral("%%PageMedia: (\\S+)"));
        for (auto it = media.globalMatch(spoolText()); it.hasNext();) {
            sizes << it.next().captured(1);
        }
        return sizes;
    }
};

TEST_F(PrinterTest, DocumentReachesTheSpoolFileOnlyWhenEnded) {
    printer.setCurrentY(1000);
    printer.setCurrentX(1000);
    printer.print(QStringLiteral("TEXTO"));
    EXPECT_TRUE(printer.documentOpen());
    EXPECT_FALSE(QFile::exists(spool()));
    printer.endDoc();
    EXPECT_FALSE(printer.documentOpen());
    ASSERT_TRUE(QFile::exists(spool()));
    EXPECT_TRUE(spoolText().startsWith(QStringLiteral("%!PS-Adobe-3.0")));
    // Exactly one file is in the folder, so the document left no temporary file beside the spool.
    EXPECT_EQ(QDir(path(QStringLiteral("PDF"))).entryList(QDir::Files),
              QStringList{QStringLiteral("PADRAO.PRN")});

    // Ending again, or with nothing drawn, leaves the spool file as it is.
    const QString before = spoolText();
    // Two endDoc calls with nothing drawn in between open no new document, so the earlier file is
    // not replaced by an empty one.
    printer.endDoc();
    printer.endDoc();
    EXPECT_EQ(spoolText(), before);
}

// Where each page's first text stands, in points from the top left of the
// page (cairo places a text by its baseline with a text matrix under a
// page-wide flip), and each page's size.
struct TextoNaPagina {
    // x and baseline are the last two numbers of the page's first text matrix, that is, where its
    // first text begins, in points.
    double x = 0;
    double baseline = 0;
    // The width and height in points passed to cairo_set_page_size, for example "596 842" for a
    // portrait A4 page.
    QString tamanho;
};

// Splitting on "%%Page: " leaves the prolog in element 0, so pages start at index 1. A page with
// no Tm gives 0 for x and baseline, because a failed match captures an empty string.
std::vector<TextoNaPagina> textosDasPaginas(const QString& postscript) {
    static const QRegularExpression pagina(QStringLiteral("%%Page: "));
    static const QRegularExpression tamanho(
        QStringLiteral("([0-9.]+ [0-9.]+) cairo_set_page_size"));
    // Tm takes six numbers, and only the last two, the translation, are captured.
    static const QRegularExpression matriz(
        QStringLiteral("[-0-9.]+ [-0-9.]+ [-0-9.]+ [-0-9.]+ ([-0-9.]+) ([-0-9.]+) Tm"));
    std::vector<TextoNaPagina> textos;
    const QStringList paginas = postscript.split(pagina);
    for (qsizetype i = 1; i < paginas.size(); ++i) {
        TextoNaPagina t;
        const auto m = matriz.match(paginas[i]);
        t.x = m.captured(1).toDouble();
        t.baseline = m.captured(2).toDouble();
        t.tamanho = tamanho.match(paginas[i]).captured(1);
        textos.push_back(t);
    }
    return textos;
}

// A document with a text at the origin, texts in two fonts, underline,
// lines, boxes, a picture and a landscape page.
void desenhaDocumentoFixo(Printer& p) {
    // The calls are made in a fixed order whose output the checksum below pins, so changing any of
    // them changes the expected hash.
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.setCurrentX(0);
    p.setCurrentY(0);
    p.print(QStringLiteral("KORMOV"));
    p.setCurrentX(1440);
    p.setCurrentY(1440);
    p.setFontBold(true);
    p.print(QStringLiteral("Fatura 123/0"));
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontUnderline(true);
    // printContinued keeps the position reached after the bold text, so the underlined amount
    // follows it on the same line.
    p.printContinued(QStringLiteral("R$ 1.234,56"));
    p.setFontUnderline(false);
    p.setDrawWidth(3);
    p.line(100, 200, 11000, 200);
    p.box(500, 3000, 5000, 4000);
    p.box(600, 3100, 900, 3400, true);
    QImage figura(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < figura.height(); ++y) {
        for (int x = 0; x < figura.width(); ++x) {
            // Each pixel's colour comes from its column and row: x*30 reaches 210 and y*60 reaches
            // 180, both within 0 to 255, so the picture's data is fixed.
            figura.setPixel(x, y, qRgb(x * 30, y * 60, 128));
        }
    }
    p.paintPicture(figura, 2000, 5000, 1500, 750);
    // The orientation is set before newPage, so the new page is landscape.
    p.setOrientation(kPaisagem);
    p.newPage();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontBold(false);
    // 15000 twips is beyond the width of a portrait A4 page (210 mm is about 11906 twips) but
    // within a landscape one (297 mm is about 16838 twips).
    p.setCurrentX(15000);
    p.setCurrentY(100);
    p.print(QStringLiteral("PAISAGEM"));
    p.endDoc();
}

// "PDF_KORMOV" prints from the paper's edge: its PostScript is byte for byte
// what the program wrote before printers' printable areas were taken into
// account (the checksum leaves out only the creation date; a new cairo or
// new Liberation fonts change it, and the text at the origin tells whether
// the origin moved).
TEST_F(PrinterTest, ThePdfPrinterDrawsFromThePaperEdgeAsBefore) {
    desenhaDocumentoFixo(printer);
    const std::vector<TextoNaPagina> textos = textosDasPaginas(spoolText());
    ASSERT_EQ(textos.size(), 2u);
    // The text drawn at twip 0 starts at point 0, so the PDF printer adds no margin.
    EXPECT_EQ(textos[0].x, 0);
    QByteArray semData;
    // The creation date changes on every run, so that line is dropped before hashing; every other
    // line is kept with its newline restored.
    for (const QByteArray& linha : spoolText().toLatin1().split('\n')) {
        if (!linha.startsWith("%%CreationDate:")) {
            semData += linha + '\n';
        }
    }
    EXPECT_EQ(QCryptographicHash::hash(semData, QCryptographicHash::Sha256).toHex(),
              "81e92ae0be4ef0fc8d4e2073a262d211555f9946d318e4a09db9c18d8b2cf423");
}

TEST_F(PrinterTest, DocumentNeverEndedIsDiscarded) {
    {
        Printer other;
        other.select(pdfPrinter());
        // The Printer goes out of scope with its document still open, and nothing is written for
        // it, so the PDF folder stays empty.
        other.box(100, 100, 2000, 2000, true);
    }
    EXPECT_TRUE(QDir(path(QStringLiteral("PDF"))).entryList(QDir::Files).isEmpty());
}

TEST_F(PrinterTest, PagesTakeTheOrientationInForceWhenTheyBegin) {
    printer.setOrientation(kPaisagem);
    printer.setOrientation(kRetrato);  // nothing drawn yet: the first page is portrait
    printer.line(0, 0, 100, 100);
    printer.setOrientation(kPaisagem);  // from the next page on
    printer.print(QStringLiteral("A"));
    printer.newPage();
    EXPECT_EQ(printer.page(), 2);
    printer.print(QStringLiteral("B"));
    printer.newPage();
    printer.setOrientation(kRetrato);
    printer.print(QStringLiteral("C"));
    printer.endDoc();
    // A page begins with its first drawing, not at newPage. Page 1 is portrait because nothing had
    // been drawn before the second setOrientation. Page 3 is portrait because kRetrato was set
    // after newPage but before "C" was drawn. Landscape A4 is named by its size, 297x210mm.
    EXPECT_EQ(pageSizes(), (QStringList{QStringLiteral("A4"), QStringLiteral("297x210mm"),
                                        QStringLiteral("A4")}));
}

TEST_F(PrinterTest, PrintMovesToTheNextLineAndPrintContinuedStaysOnIt) {
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(10);
    printer.setCurrentX(500);
    printer.setCurrentY(700);
    printer.printContinued(QStringLiteral("0123"));
    // printContinued moves X by the text's width and leaves Y where it was: 500 plus
    // textWidth("0123").
    EXPECT_DOUBLE_EQ(printer.currentX(), 500 + printer.textWidth(QStringLiteral("0123")));
    EXPECT_DOUBLE_EQ(printer.currentY(), 700);
    printer.print(QStringLiteral("45"));
    // print returns X to 0, not to the 500 the line began at, and moves Y down by one textHeight.
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_DOUBLE_EQ(printer.currentY(), 700 + printer.textHeight());
    printer.newPage();
    EXPECT_DOUBLE_EQ(printer.currentY(), 0);
    printer.line(10, 20, 300, 400);
    // line leaves the current point at its end, here (300, 400).
    EXPECT_DOUBLE_EQ(printer.currentX(), 300);
    EXPECT_DOUBLE_EQ(printer.currentY(), 400);
    printer.endDoc();
}

// Arial and Courier New measure as the fonts that stand in for them; a
// right-aligned amount depends on it. Widths from the fonts' advance tables.
TEST_F(PrinterTest, TextIsMeasuredWithTheMetricsOfArialAndCourierNew) {
    struct Case {
        const char* font;
        double size;
        bool bold;
        const char* text;
        double width;
        double height;
    };
    // Width is the advance in font units divided by 2048 units per em, times the size in twips: 10
    // points is 200 twips, so one Arial digit is 1139/2048*200 ≈ 111.2 and ten are ≈ 1112.3.
    // Height is (1854+434)/2048*200 ≈ 223.4. The "arial" row shows that the font name is matched
    // without regard to case.
    const Case cases[] = {
        {"Arial", 10, false, "0123456789", 10 * 1139 / 2048.0 * 200, (1854 + 434) / 2048.0 * 200},
        {"Arial", 10, true, "0", 1139 / 2048.0 * 200, (1854 + 434) / 2048.0 * 200},
        {"arial", 8, false, "W", 1933 / 2048.0 * 160, (1854 + 434) / 2048.0 * 160},
        {"Courier New", 10, false, "ABC", 3 * 1229 / 2048.0 * 200, (1705 + 615) / 2048.0 * 200},
    };
    for (const Case& c : cases) {
        printer.setFontName(QString::fromUtf8(c.font));
        printer.setFontSize(c.size);
        printer.setFontBold(c.bold);
        EXPECT_NEAR(printer.textWidth(QString::fromUtf8(c.text)), c.width, 0.5) << c.text;
        EXPECT_NEAR(printer.textHeight(), c.height, 0.5) << c.font;
    }
    // Measuring text opens no document.
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(PrinterTest, RefusedSettingsRaiseAndKeepTheirValue) {
    struct Case {
        const char* name;
        std::function<void(Printer&)> set;
        std::function<int(const Printer&)> get;
    };
    // The duplex cases are refused on the PDF printer, and paper size 1 is refused too, along with
    // values out of range.
    const Case cases[] = {
        {"copies 0", [](Printer& p) { p.setCopies(0); },
         [](const Printer& p) { return p.copies(); }},
        {"duplex on a printer without it", [](Printer& p) { p.setDuplex(kDuplexLongo); },
         [](const Printer& p) { return p.duplex(); }},
        {"duplex 4", [](Printer& p) { p.setDuplex(4); },
         [](const Printer& p) { return p.duplex(); }},
        {"letter paper", [](Printer& p) { p.setPaperSize(1); },
         [](const Printer& p) { return p.paperSize(); }},
        {"orientation 3", [](Printer& p) { p.setOrientation(3); },
         [](const Printer& p) { return p.orientation(); }},
        {"colour 3", [](Printer& p) { p.setColorMode(3); },
         [](const Printer& p) { return p.colorMode(); }},
        {"quality -5", [](Printer& p) { p.setPrintQuality(-5); },
         [](const Printer& p) { return p.printQuality(); }},
    };
    // Each setter must throw kErroValorInvalido and leave the getter's value unchanged;
    // ADD_FAILURE marks a setter that returned normally.
    for (const Case& c : cases) {
        const int before = c.get(printer);
        try {
            c.set(printer);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), kErroValorInvalido) << c.name;
        }
        EXPECT_EQ(c.get(printer), before) << c.name;
    }

    // A PrinterInfo with only a device name set is taken as monochrome: select puts colorMode at
    // kMonocromatico, and kColorido is then refused.
    PrinterInfo mono;
    mono.deviceName = QStringLiteral("MONO");
    printer.select(mono);
    EXPECT_EQ(printer.colorMode(), kMonocromatico);
    EXPECT_THROW(printer.setColorMode(kColorido), platform::Error);
    EXPECT_EQ(printer.colorMode(), kMonocromatico);
}

TEST_F(PrinterTest, AnEmptyPictureRaisesTheInvalidPictureErrorAndDrawsNothing) {
    try {
        printer.paintPicture(QImage(), 100, 100, 1000, 1000);
        ADD_FAILURE() << "the empty picture was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), kErroFiguraInvalida);
        EXPECT_EQ(e.description(), QStringLiteral("Figura inválida"));
    }
    // The empty picture is refused before any page begins, so no document is left open.
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(PrinterTest, ChoosingAPrinterRestoresItsDefaults) {
    printer.setCopies(3);
    printer.setOrientation(kPaisagem);
    printer.setPrintQuality(-1);
    // Selecting the same printer again still resets copies, orientation and quality, and sets the
    // paper to kPapelA4.
    printer.select(pdfPrinter());
    EXPECT_EQ(printer.deviceName(), kImpressoraPdf);
    EXPECT_EQ(printer.copies(), 1);
    EXPECT_EQ(printer.orientation(), kRetrato);
    EXPECT_EQ(printer.printQuality(), kQualidadePadrao);
    EXPECT_EQ(printer.paperSize(), kPapelA4);
}

TEST(Printers, ThePdfPrinterIsAlwaysInstalledAfterTheCupsQueues) {
    const std::vector<PrinterInfo> printers = installedPrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().deviceName, kImpressoraPdf);
    EXPECT_TRUE(printers.back().pdfSpool);
    // One entry per CUPS queue plus the PDF printer, which comes last.
    EXPECT_EQ(printers.size(), cupsQueues().size() + 1);
}

TEST(CupsJobOptions, CarryTheChosenSettings) {
    struct Case {
        int copies, duplex, quality, colour;
        JobOptions expected;
    };
    // opt builds one name and value pair. The whole list is compared as built, so the cases also
    // fix the option order: copies, media, sides, colour mode, then print quality when there is
    // one.
    const auto opt = [](const char* a, const char* b) {
        return std::pair{QString::fromUtf8(a), QString::fromUtf8(b)};
    };
    // With kQualidadePadrao no print-quality option is sent; -1 gives "3", -4 gives "5" and 300
    // gives "4".
    const Case cases[] = {
        {2,
         kSimplex,
         kQualidadePadrao,
         kMonocromatico,
         {opt("copies", "2"), opt("media", "iso_a4_210x297mm"), opt("sides", "one-sided"),
          opt("print-color-mode", "monochrome")}},
        {1,
         kDuplexLongo,
         -1,
         kColorido,
         {opt("copies", "1"), opt("media", "iso_a4_210x297mm"), opt("sides", "two-sided-long-edge"),
          opt("print-color-mode", "color"), opt("print-quality", "3")}},
        {1,
         kDuplexCurto,
         -4,
         kColorido,
         {opt("copies", "1"), opt("media", "iso_a4_210x297mm"),
          opt("sides", "two-sided-short-edge"), opt("print-color-mode", "color"),
          opt("print-quality", "5")}},
        {1,
         kSimplex,
         300,
         kColorido,
         {opt("copies", "1"), opt("media", "iso_a4_210x297mm"), opt("sides", "one-sided"),
          opt("print-color-mode", "color"), opt("print-quality", "4")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cupsJobOptions(c.copies, c.duplex, c.quality, c.colour), c.expected);
    }
}

// The description of the printer error that delivering the document raises.
QString erroAoEntregar(Printer& printer) {
    // If endDoc does not throw, a failure is recorded and the empty string is returned, so callers
    // that check the text fail as well.
    try {
        printer.endDoc();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), kErroImpressora);
        return e.description();
    }
    ADD_FAILURE() << "the job was accepted";
    return {};
}

TEST_F(PrinterTest, AQueueThatDoesNotAnswerRaisesThePrinterErrorOnce) {
    PrinterInfo missing;
    missing.deviceName = QStringLiteral("KORMOV_FILA_INEXISTENTE");
    printer.select(missing);
    printer.print(QStringLiteral("X"));
    erroAoEntregar(printer);
    EXPECT_FALSE(printer.documentOpen());
    // A second endDoc after the failed delivery must not raise again, because that delivery
    // already closed the document.
    printer.endDoc();
}

// --- A real print server ----------------------------------------------------

constexpr double kTwipsPorMm = 1440.0 / 25.4;

// Adds a CUPS server from the test support and a queue named fila. SetUp stops the test if the
// server reported an error or the queue could not be added.
class PrinterNaFilaTest : public PrinterTest {
protected:
    testsupport::CupsServer servidor;
    const QString fila = QStringLiteral("KORMOV_TESTE");

    void SetUp() override {
        PrinterTest::SetUp();
        ASSERT_TRUE(servidor.error().isEmpty()) << servidor.error().toStdString();
        ASSERT_TRUE(servidor.addQueue(fila)) << servidor.error().toStdString();
    }

    // Looks the queue up through cupsQueues, so the test uses the PrinterInfo the program itself
    // lists. If the queue is missing, it records a failure and returns an empty PrinterInfo.
    PrinterInfo filaInstalada() const {
        for (const PrinterInfo& p : cupsQueues()) {
            if (p.deviceName == fila) {
                return p;
            }
        }
        ADD_FAILURE() << "the queue is not listed";
        return {};
    }

    // The PostScript the queue's printer received for the last job.
    QString impressoNaFila() {
        // lastJobId is the job of the last delivery; waiting for that job lets the queue's printer
        // finish before its output is read.
        EXPECT_GT(printer.lastJobId(), 0);
        EXPECT_TRUE(servidor.waitForJob(fila, printer.lastJobId()));
        return QString::fromLatin1(servidor.printed(fila));
    }
};

TEST_F(PrinterNaFilaTest, ACupsQueueReceivesTheDocument) {
    // Submitted held, so that it stays in the queue to be seen, then cancelled.
    const QByteArray queue = fila.toUtf8();
    printer.print(QStringLiteral("KORMOV"));
    printer.endDoc();
    JobOptions options = cupsJobOptions(2, kSimplex, kQualidadePadrao, kMonocromatico);
    // job-hold-until indefinite keeps the job from printing, so it is still listed among the
    // active jobs below.
    options.emplace_back(QStringLiteral("job-hold-until"), QStringLiteral("indefinite"));
    const int job = submitToCups(fila, spool(), QStringLiteral("KORMOV"), options);
    ASSERT_GT(job, 0);

    cups_job_t* jobs = nullptr;
    // cupsGetJobs allocates the array, which is freed with cupsFreeJobs. The job is cancelled
    // before the check, so the queue is left empty even if the check fails.
    const int count = cupsGetJobs(&jobs, queue.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || (jobs[i].id == job && QByteArray(jobs[i].title) == "KORMOV");
    }
    cupsFreeJobs(count, jobs);
    cupsCancelJob(queue.constData(), job);
    EXPECT_TRUE(found);
}

TEST_F(PrinterNaFilaTest, TheQueueReportsItsPrintableAreaOfA4) {
    const PageMargins margens = cupsQueueMargins(fila);
    const PageMargins esperadas = testsupport::margensDaImpressoraTeste();
    // 4 mm is 4 * 1440 / 25.4 ≈ 226.8 twips; each margin is compared within half a twip.
    EXPECT_NEAR(margens.left, 4 * kTwipsPorMm, 0.5);
    EXPECT_NEAR(margens.top, 6 * kTwipsPorMm, 0.5);
    EXPECT_NEAR(margens.right, 3 * kTwipsPorMm, 0.5);
    EXPECT_NEAR(margens.bottom, 5 * kTwipsPorMm, 0.5);
    EXPECT_EQ(margens, esperadas);
    // An unknown queue gives default PageMargins rather than an error.
    EXPECT_EQ(cupsQueueMargins(QStringLiteral("KORMOV_FILA_INEXISTENTE")), PageMargins{});
}

// A text at (x, y) stands at (x, y) from the printable area's top left: the
// document printed to the queue is the one printed to "PDF_KORMOV" moved by
// the margins of the page's orientation. pstops hands a landscape page on
// as it is, wider than high; the printer turns it onto the sheet a quarter
// turn counter-clockwise, so its left margin is the sheet's bottom one and
// its top margin the sheet's left one.
TEST_F(PrinterNaFilaTest, DrawingCountsFromThePrintableAreaInEitherOrientation) {
    struct Caso {
        int orientacao;
        double esquerdaMm;
        double topoMm;
        const char* tamanho;
    };
    // In landscape, the text's left offset is the sheet's bottom margin and its top offset is the
    // sheet's left margin, while the page size swaps from 596 by 842 points to 842 by 596.
    const Caso casos[] = {
        {kRetrato, testsupport::kMargemEsquerdaMm, testsupport::kMargemSuperiorMm, "596 842"},
        {kPaisagem, testsupport::kMargemInferiorMm, testsupport::kMargemEsquerdaMm, "842 596"},
    };
    const auto desenha = [](Printer& p, int orientacao) {
        p.setOrientation(orientacao);
        p.setCurrentX(1000);
        p.setCurrentY(2000);
        p.print(QStringLiteral("K"));
        p.box(1000, 3000, 2000, 4000);
        p.endDoc();
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.orientacao);
        // The same drawing goes once to the PDF printer and once to the queue; select between them
        // resets the settings, so only the destination differs.
        printer.select(pdfPrinter());
        desenha(printer, caso.orientacao);
        const std::vector<TextoNaPagina> noPdf = textosDasPaginas(spoolText());
        printer.select(filaInstalada());
        desenha(printer, caso.orientacao);
        const std::vector<TextoNaPagina> naFila = textosDasPaginas(impressoNaFila());
        ASSERT_EQ(noPdf.size(), 1u);
        ASSERT_EQ(naFila.size(), 1u);
        // 1000 twips is 1000/20 = 50 points from the paper's edge on the PDF printer.
        EXPECT_NEAR(noPdf[0].x, 50, 0.01);
        // Millimetres become points by 72/25.4, so a 4 mm margin shifts the queue's text by about
        // 11.34 points.
        EXPECT_NEAR(naFila[0].x - noPdf[0].x, caso.esquerdaMm * 72 / 25.4, 0.01);
        EXPECT_NEAR(naFila[0].baseline - noPdf[0].baseline, caso.topoMm * 72 / 25.4, 0.01);
        EXPECT_EQ(naFila[0].tamanho, QString::fromLatin1(caso.tamanho));
    }
}

// The margins are the queue's when the document began: a queue chosen
// while a document is open changes nothing of it.
TEST_F(PrinterNaFilaTest, TheDocumentKeepsThePrintableAreaItBeganWith) {
    printer.select(filaInstalada());
    printer.print(QStringLiteral("A"));
    // Choosing the PDF printer while the document is open changes neither its destination nor its
    // margins: both pages still reach the queue, and no spool file is written.
    printer.select(pdfPrinter());
    printer.newPage();
    printer.setCurrentX(1000);
    printer.print(QStringLiteral("B"));
    printer.endDoc();
    const std::vector<TextoNaPagina> textos = textosDasPaginas(impressoNaFila());
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_NEAR(textos[0].x, testsupport::kMargemEsquerdaMm * 72 / 25.4, 0.01);
    // Page 2's text at 1000 twips is 50 points plus the left margin the document began with.
    EXPECT_NEAR(textos[1].x, 50 + testsupport::kMargemEsquerdaMm * 72 / 25.4, 0.01);
    EXPECT_FALSE(QFile::exists(spool()));
}

TEST_F(PrinterNaFilaTest, AStoppedOrMissingQueueRaisesThePrinterErrorAndEndsTheDocument) {
    // Both a disabled queue and a queue that does not exist must fail at endDoc with the printer
    // error and close the document.
    ASSERT_TRUE(servidor.disable(fila)) << servidor.error().toStdString();
    PrinterInfo inexistente;
    inexistente.deviceName = QStringLiteral("KORMOV_FILA_INEXISTENTE");
    for (const PrinterInfo& destino : {filaInstalada(), inexistente}) {
        SCOPED_TRACE(destino.deviceName.toStdString());
        printer.select(destino);
        printer.print(QStringLiteral("X"));
        EXPECT_TRUE(erroAoEntregar(printer).startsWith(QStringLiteral("Erro de impressora: ")));
        EXPECT_FALSE(printer.documentOpen());
    }
    // The refused delivery leaves no job pending in the disabled queue.
    EXPECT_TRUE(servidor.pendingJobs(fila).empty());
}

// The print dialog offers the queue beside "PDF_KORMOV"; the queue chosen
// there receives the document.
TEST_F(PrinterNaFilaTest, ThePrintDialogOffersTheQueueAndItReceivesTheDocument) {
    QStringList oferecidas;
    // A single shot with zero delay runs only once showPrintDialog's modal loop is turning, so it
    // answers the dialog from inside that loop.
    QTimer::singleShot(0, [&oferecidas] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        auto* impressora = dialogo->findChild<QComboBox*>(QStringLiteral("cmbImpressora"));
        ASSERT_NE(impressora, nullptr);
        for (int i = 0; i < impressora->count(); ++i) {
            oferecidas << impressora->itemText(i);
        }
        impressora->setFocus();
        // Home selects the first entry, which is the queue, because queues are listed before the
        // PDF printer.
        QTest::keyClick(impressora, Qt::Key_Home);
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
    });
    PrintSetup inicial;
    inicial.deviceName = kImpressoraPdf;
    const std::optional<PrintSetup> escolha = showPrintDialog(nullptr, inicial);
    EXPECT_EQ(oferecidas, (QStringList{fila, kImpressoraPdf}));
    ASSERT_TRUE(escolha.has_value());
    ASSERT_EQ(escolha->deviceName, fila);

    // The queue is selected again through cupsQueues, as the dialog's choice names it. The
    // document goes to the queue, so no spool file is written.
    printer.select(filaInstalada());
    printer.print(QStringLiteral("KORMOV"));
    printer.endDoc();
    EXPECT_TRUE(impressoNaFila().startsWith(QStringLiteral("%!PS-Adobe-3.0")));
    EXPECT_FALSE(QFile::exists(spool()));
}

}  // namespace
