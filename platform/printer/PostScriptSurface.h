#pragma once

#include <QByteArray>
#include <QString>

#include <cairo.h>

#include <memory>
#include <vector>

class QImage;
class QIODevice;

namespace platform::printer {

inline constexpr double kTwipsPorPonto = 20.0;

// A PostScript document drawn with cairo in twips (20 to the point), origin
// at the top left of the page unless moved. Pages may differ in size: the size
// given before the first drawing of a page is the size of that page.
class PostScriptSurface {
public:
    // Writes the document to `out`, which must stay open until finish().
    PostScriptSurface(QIODevice& out, double widthTwips, double heightTwips);
    PostScriptSurface(const PostScriptSurface&) = delete;
    PostScriptSurface& operator=(const PostScriptSurface&) = delete;
    ~PostScriptSurface();

    // Size of the current page; only before anything is drawn on it.
    void setPageSize(double widthTwips, double heightTwips);
    // Where drawing counts from, in twips from the top left of the page; it
    // holds until moved again.
    void setOrigin(double xTwips, double yTwips);

    void drawText(double x, double baseline, cairo_scaled_font_t* font, const QByteArray& utf8);
    void fillRectangle(double x, double y, double width, double height);
    void strokeLine(double x1, double y1, double x2, double y2, double lineWidth);
    void strokeRectangle(double x, double y, double width, double height, double lineWidth);
    // The picture stretched into the box, opaque as a copied picture is.
    void drawImage(const QImage& image, double x, double y, double width, double height);

    void showPage();
    // Completes the document; raises the printer error when cairo failed.
    void finish();

private:
    void check() const;
    // Texts drawn one after another in one font reach cairo as one run of
    // glyphs, handed over before anything else is drawn.
    void flushText();
    bool inkOnPage(const cairo_glyph_t* glyphs, int count) const;

    QIODevice& out_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    bool finished_ = false;
    double pageWidthPoints_ = 0;
    double pageHeightPoints_ = 0;
    double originX_ = 0;
    double originY_ = 0;
    // The font set on the drawing (a reference held), and the glyphs of the
    // texts not yet handed over, in page twips.
    cairo_scaled_font_t* textFont_ = nullptr;
    std::vector<cairo_glyph_t> pendingGlyphs_;
};

}  // namespace platform::printer
