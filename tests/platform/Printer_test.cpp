#include "platform/printer/Printer.h"
#include "platform/errors/Error.h"
#include "platform/printer/CupsQueue.h"
#include "platform/printer/PrinterInfo.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <cups/cups.h>

#include <functional>

using namespace platform::printer;

namespace {

class PrinterTest : public testsupport::ProgramFolderTest {
protected:
    Printer printer;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        printer.select(pdfPrinter());
    }

    QString spool() const { return path(QStringLiteral("PDF/PADRAO.PRN")); }

    QString spoolText() const {
        QFile file(spool());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll());
    }

    // The paper of each page, as the PostScript declares it.
    QStringList pageSizes() const {
        QStringList sizes;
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
    EXPECT_EQ(QDir(path(QStringLiteral("PDF"))).entryList(QDir::Files),
              QStringList{QStringLiteral("PADRAO.PRN")});

    // Ending again, or with nothing drawn, leaves the spool file as it is.
    const QString before = spoolText();
    printer.endDoc();
    printer.endDoc();
    EXPECT_EQ(spoolText(), before);
}

TEST_F(PrinterTest, DocumentNeverEndedIsDiscarded) {
    {
        Printer other;
        other.select(pdfPrinter());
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
    EXPECT_EQ(pageSizes(), (QStringList{QStringLiteral("A4"), QStringLiteral("297x210mm"),
                                        QStringLiteral("A4")}));
}

TEST_F(PrinterTest, PrintMovesToTheNextLineAndPrintContinuedStaysOnIt) {
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(10);
    printer.setCurrentX(500);
    printer.setCurrentY(700);
    printer.printContinued(QStringLiteral("0123"));
    EXPECT_DOUBLE_EQ(printer.currentX(), 500 + printer.textWidth(QStringLiteral("0123")));
    EXPECT_DOUBLE_EQ(printer.currentY(), 700);
    printer.print(QStringLiteral("45"));
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_DOUBLE_EQ(printer.currentY(), 700 + printer.textHeight());
    printer.newPage();
    EXPECT_DOUBLE_EQ(printer.currentY(), 0);
    printer.line(10, 20, 300, 400);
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
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(PrinterTest, RefusedSettingsRaiseAndKeepTheirValue) {
    struct Case {
        const char* name;
        std::function<void(Printer&)> set;
        std::function<int(const Printer&)> get;
    };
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
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(PrinterTest, ChoosingAPrinterRestoresItsDefaults) {
    printer.setCopies(3);
    printer.setOrientation(kPaisagem);
    printer.setPrintQuality(-1);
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
    EXPECT_EQ(printers.size(), cupsQueues().size() + 1);
}

TEST(CupsJobOptions, CarryTheChosenSettings) {
    struct Case {
        int copies, duplex, quality, colour;
        JobOptions expected;
    };
    const auto opt = [](const char* a, const char* b) {
        return std::pair{QString::fromUtf8(a), QString::fromUtf8(b)};
    };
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

TEST_F(PrinterTest, AQueueThatDoesNotAnswerRaisesThePrinterErrorOnce) {
    PrinterInfo missing;
    missing.deviceName = QStringLiteral("KORMOV_FILA_INEXISTENTE");
    printer.select(missing);
    printer.print(QStringLiteral("X"));
    try {
        printer.endDoc();
        ADD_FAILURE() << "the job was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), kErroImpressora);
    }
    EXPECT_FALSE(printer.documentOpen());
    printer.endDoc();
}

// Needs a CUPS server with a queue. The document goes as the printer sends
// it, but held and then cancelled, so that no paper comes out.
TEST_F(PrinterTest, ACupsQueueReceivesTheDocument) {
    const std::vector<PrinterInfo> queues = cupsQueues();
    if (queues.empty()) {
        GTEST_SKIP() << "no CUPS queue on this machine: the job submission is not exercised";
    }
    const QByteArray queue = queues.front().deviceName.toUtf8();
    printer.print(QStringLiteral("KORMOV"));
    printer.endDoc();
    JobOptions options = cupsJobOptions(2, kSimplex, kQualidadePadrao, kMonocromatico);
    options.emplace_back(QStringLiteral("job-hold-until"), QStringLiteral("indefinite"));
    const int job =
        submitToCups(queues.front().deviceName, spool(), QStringLiteral("KORMOV"), options);
    ASSERT_GT(job, 0);

    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs(&jobs, queue.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || (jobs[i].id == job && QByteArray(jobs[i].title) == "KORMOV");
    }
    cupsFreeJobs(count, jobs);
    cupsCancelJob(queue.constData(), job);
    EXPECT_TRUE(found);
}

}  // namespace
