#include "platform/printer/PostScriptSurface.h"

#include "platform/printer/PrinterError.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <cairo-ps.h>

#include <algorithm>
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
    : out_(out) {
    surface_ = cairo_ps_surface_create_for_stream(writeTo, &out_, widthTwips / kTwipsPorPonto,
                                                  heightTwips / kTwipsPorPonto);
    cairo_ps_surface_dsc_comment(surface_, "%%Title: KORMOV");
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, 1.0 / kTwipsPorPonto, 1.0 / kTwipsPorPonto);
    check();
}

PostScriptSurface::~PostScriptSurface() {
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
    cairo_ps_surface_set_size(surface_, widthTwips / kTwipsPorPonto, heightTwips / kTwipsPorPonto);
}

void PostScriptSurface::drawText(double x, double baseline, cairo_scaled_font_t* font,
                                 const QByteArray& utf8) {
    // The scaled font measures in twips; the page draws in twips too.
    cairo_set_font_face(cr_, cairo_scaled_font_get_font_face(font));
    cairo_matrix_t fontMatrix;
    cairo_scaled_font_get_font_matrix(font, &fontMatrix);
    cairo_set_font_matrix(cr_, &fontMatrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, utf8.constData());
    check();
}

void PostScriptSurface::fillRectangle(double x, double y, double width, double height) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
    check();
}

void PostScriptSurface::strokeLine(double x1, double y1, double x2, double y2, double lineWidth) {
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
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_stroke(cr_);
    check();
}

void PostScriptSurface::drawImage(const QImage& image, double x, double y, double width,
                                  double height) {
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
    cairo_show_page(cr_);
    check();
}

void PostScriptSurface::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    cairo_surface_finish(surface_);
    check();
}

}  // namespace platform::printer
