#include "platform/printer/PostScriptSurface.h"

#include "platform/printer/PrinterError.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <cairo-ps.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::printer {

namespace {

cairo_status_t writeTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<QIODevice*>(closure);
    return out->write(reinterpret_cast<const char*>(data), length) == qint64(length)
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

Error cairoError(cairo_status_t status) {
    return printerError(QString::fromUtf8(cairo_status_to_string(status)));
}

}  // namespace

PostScriptSurface::PostScriptSurface(QIODevice& out, double widthTwips, double heightTwips)
    : out_(out),
      pageWidthPoints_(widthTwips / kTwipsPorPonto),
      pageHeightPoints_(heightTwips / kTwipsPorPonto) {
    surface_ = cairo_ps_surface_create_for_stream(writeTo, &out_, widthTwips / kTwipsPorPonto,
                                                  heightTwips / kTwipsPorPonto);
    cairo_ps_surface_dsc_comment(surface_, "%%Title: KORMOV");
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, 1.0 / kTwipsPorPonto, 1.0 / kTwipsPorPonto);
    check();
}

PostScriptSurface::~PostScriptSurface() {
    cairo_scaled_font_destroy(textFont_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PostScriptSurface::check() const {
    if (cairo_status_t status = cairo_status(cr_); status != CAIRO_STATUS_SUCCESS) {
        throw cairoError(status);
    }
    if (cairo_status_t status = cairo_surface_status(surface_); status != CAIRO_STATUS_SUCCESS) {
        throw cairoError(status);
    }
}

void PostScriptSurface::setPageSize(double widthTwips, double heightTwips) {
    flushText();
    pageWidthPoints_ = widthTwips / kTwipsPorPonto;
    pageHeightPoints_ = heightTwips / kTwipsPorPonto;
    cairo_ps_surface_set_size(surface_, pageWidthPoints_, pageHeightPoints_);
}

void PostScriptSurface::setOrigin(double xTwips, double yTwips) {
    if (xTwips == originX_ && yTwips == originY_) {
        return;
    }
    // Glyphs waiting to be drawn were placed from the previous origin.
    flushText();
    originX_ = xTwips;
    originY_ = yTwips;
    cairo_identity_matrix(cr_);
    cairo_scale(cr_, 1.0 / kTwipsPorPonto, 1.0 / kTwipsPorPonto);
    cairo_translate(cr_, originX_, originY_);
    check();
}

// Whether cairo would draw these glyphs at all: it leaves out a run whose
// box on the page, rounded out to whole points, is empty or off the page.
// The box holds the glyphs' ink and, for glyphs without ink, their origins
// as cairo's fixed point (1/256 of a point) places them: a text of blanks
// is drawn where that point lies within a point, not on a line between two.
bool PostScriptSurface::inkOnPage(const cairo_glyph_t* glyphs, int count) const {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(cairo_get_scaled_font(cr_), glyphs, count, &ink);
    if (ink.width > 0 && ink.height > 0) {
        x1 = glyphs[0].x + ink.x_bearing;
        y1 = glyphs[0].y + ink.y_bearing;
        x2 = x1 + ink.width;
        y2 = y1 + ink.height;
        cairo_user_to_device(cr_, &x1, &y1);
        cairo_user_to_device(cr_, &x2, &y2);
    } else {
        const auto fixo = [](double v) { return std::nearbyint(v * 256) / 256; };
        for (int i = 0; i < count; ++i) {
            double x = glyphs[i].x;
            double y = glyphs[i].y;
            cairo_user_to_device(cr_, &x, &y);
            x = fixo(x);
            y = fixo(y);
            x1 = i == 0 ? x : std::min(x1, x);
            y1 = i == 0 ? y : std::min(y1, y);
            x2 = i == 0 ? x : std::max(x2, x);
            y2 = i == 0 ? y : std::max(y2, y);
        }
    }
    const double left = std::max(std::floor(std::min(x1, x2)), 0.0);
    const double top = std::max(std::floor(std::min(y1, y2)), 0.0);
    const double right = std::min(std::ceil(std::max(x1, x2)), std::ceil(pageWidthPoints_));
    const double bottom = std::min(std::ceil(std::max(y1, y2)), std::ceil(pageHeightPoints_));
    return right > left && bottom > top;
}

void PostScriptSurface::drawText(double x, double baseline, cairo_scaled_font_t* font,
                                 const QByteArray& utf8) {
    // Each text drawn on its own costs cairo a merge of its box into the
    // page's drawn region when the page is shown, and with the column lines
    // of a statement that region grows with every text: a run of texts
    // handed over as one set of glyphs costs one merge, and cairo writes
    // the same page.
    if (font != textFont_) {
        flushText();
        // The scaled font measures in twips; the page draws in twips too.
        cairo_set_font_face(cr_, cairo_scaled_font_get_font_face(font));
        cairo_matrix_t fontMatrix;
        cairo_scaled_font_get_font_matrix(font, &fontMatrix);
        cairo_set_font_matrix(cr_, &fontMatrix);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(font, options);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
        cairo_scaled_font_destroy(textFont_);
        textFont_ = cairo_scaled_font_reference(font);
    }
    // The glyphs placed as cairo_show_text places them: from the current
    // point as the drawing gives it back, in the drawing's own font.
    cairo_move_to(cr_, x, baseline);
    double startX = 0;
    double startY = 0;
    cairo_get_current_point(cr_, &startX, &startY);
    cairo_new_path(cr_);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(cr_), startX, startY, utf8.constData(), -1, &glyphs, &count, nullptr,
        nullptr, nullptr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw cairoError(status);
    }
    if (count > 0 && inkOnPage(glyphs, count)) {
        pendingGlyphs_.insert(pendingGlyphs_.end(), glyphs, glyphs + count);
    }
    cairo_glyph_free(glyphs);
    check();
}

void PostScriptSurface::flushText() {
    if (pendingGlyphs_.empty()) {
        return;
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_show_glyphs(cr_, pendingGlyphs_.data(), int(pendingGlyphs_.size()));
    pendingGlyphs_.clear();
    check();
}

void PostScriptSurface::fillRectangle(double x, double y, double width, double height) {
    flushText();
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
    check();
}

void PostScriptSurface::strokeLine(double x1, double y1, double x2, double y2, double lineWidth) {
    flushText();
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
    check();
}

void PostScriptSurface::strokeRectangle(double x, double y, double width, double height,
                                        double lineWidth) {
    flushText();
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_stroke(cr_);
    check();
}

void PostScriptSurface::drawImage(const QImage& image, double x, double y, double width,
                                  double height) {
    flushText();
    if (image.isNull() || width == 0 || height == 0) {
        return;
    }
    // cairo takes pictures of at most 32767 pixels a side; a larger one is
    // reduced first, which no box on paper can show anyway.
    constexpr int kMaiorLado = 32767;
    const QSize size(std::min(image.width(), kMaiorLado), std::min(image.height(), kMaiorLado));
    // Flattened onto white: PostScript has no transparency, and a picture is
    // copied onto the page whole.
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        if (size == image.size()) {
            painter.drawImage(0, 0, image);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), size), image);
        }
    }
    cairo_surface_t* source =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, flat.width(), flat.height());
    if (cairo_status_t status = cairo_surface_status(source); status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(source);
        throw cairoError(status);
    }
    cairo_surface_flush(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    const int stride = cairo_image_surface_get_stride(source);
    for (int row = 0; row < flat.height(); ++row) {
        std::memcpy(data + row * stride, flat.constScanLine(row), std::size_t(flat.width()) * 4);
    }
    cairo_surface_mark_dirty(source);

    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, width / flat.width(), height / flat.height());
    cairo_set_source_surface(cr_, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr_, 0, 0, flat.width(), flat.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(source);
    check();
}

void PostScriptSurface::showPage() {
    flushText();
    cairo_show_page(cr_);
    check();
}

void PostScriptSurface::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    flushText();
    cairo_surface_finish(surface_);
    check();
}

}  // namespace platform::printer
