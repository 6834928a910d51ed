#pragma once

#include "platform/printer/PrinterError.h"
#include "platform/printer/PrinterInfo.h"

#include <QString>

#include <memory>
#include <optional>

class QImage;

namespace platform::printer {

// Values of the printer settings, as the program's code writes them.
inline constexpr int kRetrato = 1;      // Orientation: portrait
inline constexpr int kPaisagem = 2;     // Orientation: landscape
inline constexpr int kSimplex = 1;      // Duplex: one side
inline constexpr int kDuplexLongo = 2;  // Duplex: flip on the long edge
inline constexpr int kDuplexCurto = 3;  // Duplex: flip on the short edge
inline constexpr int kPapelA4 = 9;      // PaperSize
inline constexpr int kMonocromatico = 1;
inline constexpr int kColorido = 2;
inline constexpr int kQualidadePadrao = 0;  // PrintQuality: the printer's own

// The program's current printer and its drawing surface, as the program's
// Printer object: choose a printer and its settings, then draw in twips from
// the top left of the page's printable area with CurrentX/CurrentY, fonts,
// Print, Line, boxes and PaintPicture. The document begins with the first
// drawing and is delivered by endDoc(): as PostScript to a CUPS queue with the
// chosen copies, or, for "PDF_KORMOV", into its spool file "PDF/PADRAO.PRN".
// A queue's printable area is what its server reports for A4 when the
// document begins; "PDF_KORMOV" prints to the paper's edge.
//
// A setting the printer cannot take raises error 380 and keeps its value. A
// document never ended is discarded when the object goes.
class Printer {
public:
    Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    ~Printer();

    // --- Which printer ---------------------------------------------------
    const PrinterInfo& current() const;
    QString deviceName() const { return current().deviceName; }
    QString driverName() const { return current().driverName; }
    QString port() const { return current().port; }
    // Makes the printer current with its own default settings. A document
    // already begun still goes where it began.
    void select(const PrinterInfo& printer);

    // --- Settings --------------------------------------------------------
    int copies() const { return copies_; }
    void setCopies(int copies);
    int duplex() const { return duplex_; }
    void setDuplex(int duplex);
    int paperSize() const { return paperSize_; }
    void setPaperSize(int paperSize);
    int printQuality() const { return printQuality_; }
    void setPrintQuality(int quality);
    int colorMode() const { return colorMode_; }
    void setColorMode(int mode);
    // Takes effect on the page being drawn when nothing is on it yet, else
    // from the next page.
    int orientation() const { return orientation_; }
    void setOrientation(int orientation);

    // --- Font ------------------------------------------------------------
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool bold) { fontBold_ = bold; }
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic) { fontItalic_ = italic; }
    bool fontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool underline) { fontUnderline_ = underline; }

    // --- Drawing, in twips -----------------------------------------------
    double currentX() const { return currentX_; }
    void setCurrentX(double x) { currentX_ = x; }
    double currentY() const { return currentY_; }
    void setCurrentY(double y) { currentY_ = y; }
    // Width and height the text takes in the current font.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;
    // Prints the text with its top left at (CurrentX, CurrentY), then moves to
    // the start of the next line.
    void print(const QString& text);
    // Prints the text and stays after it on the same line.
    void printContinued(const QString& text);
    // Width of lines and box borders, in dots of 1/600 inch (at least one).
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int dots);
    void line(double x1, double y1, double x2, double y2);
    // A box with corners (x1, y1) and (x2, y2), outlined or filled.
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    // The picture stretched into the box; without a size, at its own size
    // (15 twips to a pixel).
    void paintPicture(const QImage& picture, double x, double y,
                      std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);
    void newPage();
    // Delivers the document. Harmless when no document is open.
    void endDoc();

    bool documentOpen() const;
    // Number of the page being drawn (0 with no document open).
    int page() const;
    // The id of the last job sent to a CUPS queue (0 for none).
    int lastJobId() const { return lastJobId_; }

private:
    struct Document;
    void resolve() const;
    Document& document();
    void beginPage(Document& doc);
    void beforeDrawing();
    void drawText(const QString& text);

    mutable std::optional<PrinterInfo> current_;
    int copies_ = 1;
    int duplex_ = kSimplex;
    int paperSize_ = kPapelA4;
    int printQuality_ = kQualidadePadrao;
    int colorMode_ = kColorido;
    int orientation_ = kRetrato;

    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    bool fontUnderline_ = false;

    double currentX_ = 0;
    double currentY_ = 0;
    int drawWidth_ = 1;
    int lastJobId_ = 0;

    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Document> document_;
};

}  // namespace platform::printer
