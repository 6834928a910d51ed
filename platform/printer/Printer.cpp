/*
 * Implements the Printer object: settings checked against the current printer, text measured in
 * the current font, and drawing that opens a document on first use. The current printer is looked
 * up lazily through resolve(). Every drawing call goes through beforeDrawing(), which creates the
 * Document (temporary file plus PostScriptSurface) if needed and sets the page size and origin
 * once per page; newPage() ends a page and endDoc() finishes the surface and either moves the file
 * onto the PDF spool path or submits it to CUPS. currentX_/currentY_ are shared by all drawing
 * calls, each of which moves them.
 */
#include "platform/printer/Printer.h"

#include "platform/errors/Error.h"
#include "platform/printer/CupsQueue.h"
#include "platform/printer/FontFaces.h"
#include "platform/printer/PageMargins.h"
#include "platform/printer/PostScriptSurface.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include <filesystem>

namespace platform::printer {

namespace {

// A4 in twips (1440 to the inch).
constexpr double kLarguraA4 = 210.0 / 25.4 * 1440.0;
// About 11906 by 16838 twips (210 by 297 mm).
constexpr double kAlturaA4 = 297.0 / 25.4 * 1440.0;
// 2.4 twips to a 1/600-inch dot, so a drawWidth of 1 gives a 2.4-twip (0.12-point) line.
constexpr double kTwipsPorPontoDeLinha = 1440.0 / 600.0;

// Every setter throws this before assigning, so a rejected value leaves the old one in place.
Error invalidValue() {
    return Error(kErroValorInvalido, QStringLiteral("Printer"),
                 QStringLiteral("Valor de propriedade inválido"));
}

// Landscape swaps the A4 sides.
double pageWidth(int orientation) {
    return orientation == kPaisagem ? kAlturaA4 : kLarguraA4;
}

double pageHeight(int orientation) {
    return orientation == kPaisagem ? kLarguraA4 : kAlturaA4;
}

struct ScaledFontDeleter {
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontDeleter>;

}  // namespace

struct Printer::Fonts {
    FontFaces faces;

    // Sizes are converted from points to twips because the surface draws in twips, e.g. 10 points
    // gives a 200-twip font.
    ScaledFont scaled(const Printer& p) {
        return ScaledFont(FontFaces::scaled(faces.face(p.fontName_, p.fontBold_, p.fontItalic_),
                                            p.fontSize_ * kTwipsPorPonto));
    }
};

// The document being drawn: its destination, and so the printable area of
// its pages, is fixed when it begins.
struct Printer::Document {
    // A copy taken when the document begins, so select() afterwards does not redirect it.
    PrinterInfo target;
    PageMargins margins;
    QTemporaryFile file;
    std::unique_ptr<PostScriptSurface> surface;
    int page = 1;
    // Whether beginPage has run for the current page; it is reset by newPage().
    bool pageDrawn = false;
};

Printer::Printer() : fonts_(std::make_unique<Fonts>()) {}

Printer::~Printer() = default;

// Const and writing a mutable member so getters can trigger the first lookup; it happens once,
// until select() replaces it.
void Printer::resolve() const {
    if (!current_) {
        current_ = defaultPrinter();
    }
}

const PrinterInfo& Printer::current() const {
    resolve();
    return *current_;
}

// Settings go back to defaults for the new printer; colour starts as monochrome on a printer that
// cannot print colour.
void Printer::select(const PrinterInfo& printer) {
    current_ = printer;
    copies_ = 1;
    duplex_ = kSimplex;
    paperSize_ = kPapelA4;
    printQuality_ = kQualidadePadrao;
    colorMode_ = printer.colorCapable ? kColorido : kMonocromatico;
    orientation_ = kRetrato;
}

void Printer::setCopies(int copies) {
    if (copies < 1 || copies > 9999) {
        throw invalidValue();
    }
    copies_ = copies;
}

void Printer::setDuplex(int duplex) {
    if (duplex < kSimplex || duplex > kDuplexCurto ||
        (duplex != kSimplex && !current().duplexCapable)) {
        throw invalidValue();
    }
    duplex_ = duplex;
}

void Printer::setPaperSize(int paperSize) {
    // Every document of the program is laid out on A4.
    if (paperSize != kPapelA4) {
        throw invalidValue();
    }
    paperSize_ = paperSize;
}

void Printer::setPrintQuality(int quality) {
    // Covers the dialog's values -4 to 0 and positive values up to 9600.
    if (quality < -4 || quality > 9600) {
        throw invalidValue();
    }
    printQuality_ = quality;
}

void Printer::setColorMode(int mode) {
    if ((mode != kMonocromatico && mode != kColorido) ||
        (mode == kColorido && !current().colorCapable)) {
        throw invalidValue();
    }
    colorMode_ = mode;
}

void Printer::setOrientation(int orientation) {
    if (orientation != kRetrato && orientation != kPaisagem) {
        throw invalidValue();
    }
    orientation_ = orientation;
}

void Printer::setFontSize(double points) {
    // Written as !(points > 0) so NaN is rejected along with zero and negatives.
    if (!(points > 0) || points > 2048) {
        throw invalidValue();
    }
    fontSize_ = points;
}

void Printer::setDrawWidth(int dots) {
    if (dots < 1 || dots > 32767) {
        throw invalidValue();
    }
    drawWidth_ = dots;
}

double Printer::textWidth(const QString& text) const {
    const ScaledFont font = fonts_->scaled(*this);
    double widest = 0;
    // Each line is measured separately with carriage returns dropped, so "ab\r\ncd" is as wide as
    // the wider of "ab" and "cd".
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString plain = line;
        plain.remove(QLatin1Char('\r'));
        widest = std::max(widest, FontFaces::advance(font.get(), plain.toUtf8()));
    }
    return widest;
}

double Printer::textHeight(const QString& text) const {
    const ScaledFont font = fonts_->scaled(*this);
    const FontMetrics m = FontFaces::metrics(font.get());
    // An empty text still counts as one line; "a\nb" is two line heights.
    return (m.ascent + m.descent) * (text.count(QLatin1Char('\n')) + 1);
}

Printer::Document& Printer::document() {
    if (document_) {
        return *document_;
    }
    // document_ is set only after every step below succeeds, so a throw leaves no document open
    // and the unfinished Doc, with its temporary file, is destroyed.
    auto doc = std::make_unique<Document>();
    doc->target = current();
    if (doc->target.pdfSpool) {
        // Written beside the spool file and moved over it when complete, so a
        // half-written document is never taken for the spool file.
        const QFileInfo spool(pdfSpoolPath());
        if (!QDir().mkpath(spool.absolutePath())) {
            throw printerError(QStringLiteral("a pasta %1 não pôde ser criada")
                                   .arg(QDir::toNativeSeparators(spool.absolutePath())));
        }
        // QTemporaryFile replaces the XXXXXX with unique characters, giving a name beside the
        // spool file.
        doc->file.setFileTemplate(spool.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    } else {
        doc->file.setFileTemplate(QDir::temp().filePath(QStringLiteral("kormov-XXXXXX.ps")));
        // Only CUPS queues get printable-area margins; the PDF spool keeps the default margins.
        doc->margins = cupsQueueMargins(doc->target.deviceName);
    }
    if (!doc->file.open()) {
        throw printerError(doc->file.errorString());
    }
    doc->surface = std::make_unique<PostScriptSurface>(doc->file, pageWidth(orientation_),
                                                       pageHeight(orientation_));
    document_ = std::move(doc);
    return *document_;
}

// Size and origin come from the orientation at the moment the page is first drawn on, which is why
// a change made before that still applies to this page.
void Printer::beginPage(Document& doc) {
    doc.surface->setPageSize(pageWidth(orientation_), pageHeight(orientation_));
    const PageMargins margins = marginsInOrientation(doc.margins, orientation_);
    doc.surface->setOrigin(margins.left, margins.top);
}

void Printer::beforeDrawing() {
    Document& doc = document();
    if (!doc.pageDrawn) {
        beginPage(doc);
        doc.pageDrawn = true;
    }
}

void Printer::drawText(const QString& text) {
    // The width is measured before the empty check, but an empty text returns without opening a
    // document.
    const ScaledFont font = fonts_->scaled(*this);
    const QByteArray utf8 = text.toUtf8();
    const double width = FontFaces::advance(font.get(), utf8);
    if (text.isEmpty()) {
        return;
    }
    beforeDrawing();
    const FontMetrics m = FontFaces::metrics(font.get());
    // currentY_ is the top of the text, so the baseline lies one ascent below it.
    const double baseline = currentY_ + m.ascent;
    document_->surface->drawText(currentX_, baseline, font.get(), utf8);
    if (fontUnderline_) {
        // The underline bar is centred on the font's underline position and runs the text's full
        // advance.
        document_->surface->fillRectangle(currentX_,
                                          baseline + m.underlinePosition - m.underlineThickness / 2,
                                          width, m.underlineThickness);
    }
    currentX_ += width;
}

void Printer::print(const QString& text) {
    // Measured before drawing as one line of the current font; print always moves down exactly
    // this much.
    const double height = textHeight();
    drawText(text);
    currentX_ = 0;
    currentY_ += height;
}

void Printer::printContinued(const QString& text) {
    drawText(text);
}

void Printer::line(double x1, double y1, double x2, double y2) {
    beforeDrawing();
    document_->surface->strokeLine(x1, y1, x2, y2, drawWidth_ * kTwipsPorPontoDeLinha);
    currentX_ = x2;
    currentY_ = y2;
}

void Printer::box(double x1, double y1, double x2, double y2, bool filled) {
    beforeDrawing();
    // Corners are normalised, e.g. (100,50)-(20,10) gives left 20, top 10, width 80, height 40,
    // while the current position still moves to (20,10).
    const double left = std::min(x1, x2);
    const double top = std::min(y1, y2);
    const double width = std::abs(x2 - x1);
    const double height = std::abs(y2 - y1);
    if (filled) {
        document_->surface->fillRectangle(left, top, width, height);
    } else {
        document_->surface->strokeRectangle(left, top, width, height,
                                            drawWidth_ * kTwipsPorPontoDeLinha);
    }
    currentX_ = x2;
    currentY_ = y2;
}

void Printer::paintPicture(const QImage& picture, double x, double y, std::optional<double> width,
                           std::optional<double> height) {
    // Checked before beforeDrawing so a null picture opens no document.
    if (picture.isNull()) {
        throw Error(kErroFiguraInvalida, QStringLiteral("Printer"),
                    QStringLiteral("Figura inválida"));
    }
    beforeDrawing();
    // Without a size the picture keeps its pixel size, e.g. 100 pixels become 1500 twips.
    document_->surface->drawImage(picture, x, y,
                                  width.value_or(picture.width() * ui::kTwipsPorPixel),
                                  height.value_or(picture.height() * ui::kTwipsPorPixel));
}

// Also opens a document if none is open, so newPage alone produces a blank first page.
void Printer::newPage() {
    Document& doc = document();
    // An untouched page still gets its size and origin, so a blank page comes out at the chosen
    // orientation.
    if (!doc.pageDrawn) {
        beginPage(doc);
    }
    doc.surface->showPage();
    ++doc.page;
    doc.pageDrawn = false;
    currentX_ = 0;
    currentY_ = 0;
}

void Printer::endDoc() {
    if (!document_) {
        return;
    }
    // Whatever happens below, this document is over.
    std::unique_ptr<Document> doc = std::move(document_);
    currentX_ = 0;
    currentY_ = 0;
    doc->surface->finish();
    // The surface is released before the file is flushed and closed.
    doc->surface.reset();
    if (!doc->file.flush()) {
        throw printerError(doc->file.errorString());
    }
    doc->file.close();
    if (doc->target.pdfSpool) {
        std::error_code error;
        // The error_code overload reports failure instead of throwing; the rename replaces an
        // existing spool file.
        std::filesystem::rename(QFile::encodeName(doc->file.fileName()).toStdString(),
                                QFile::encodeName(pdfSpoolPath()).toStdString(), error);
        if (error) {
            throw printerError(QString::fromStdString(error.message()));
        }
        // After the rename the temporary file object still holds the old name, so automatic
        // removal is turned off for it.
        doc->file.setAutoRemove(false);
        return;
    }
    // Job options come from the settings at endDoc time, not when the document began; if
    // submission throws, lastJobId_ keeps its previous value.
    lastJobId_ =
        submitToCups(doc->target.deviceName, doc->file.fileName(), QStringLiteral("KORMOV"),
                     cupsJobOptions(copies_, duplex_, printQuality_, colorMode_));
}

bool Printer::documentOpen() const {
    return document_ != nullptr;
}

int Printer::page() const {
    return document_ ? document_->page : 0;
}

}  // namespace platform::printer
