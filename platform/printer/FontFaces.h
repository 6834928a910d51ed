#pragma once

#include <QString>

#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace platform::printer {

// The metrics of a font at a size, in twips.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double underlinePosition = 0;  // below the baseline, positive downwards
    double underlineThickness = 0;
};

// Resolves the program's font names ("Arial", "Courier New", "Interleaved 2of5
// NT") through fontconfig, including the fonts loaded for the process, and
// keeps the faces until the set of loaded fonts changes.
class FontFaces {
public:
    FontFaces() = default;
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;
    ~FontFaces();

    // Borrowed: valid until the next call after the loaded fonts changed.
    cairo_font_face_t* face(const QString& family, bool bold, bool italic);

    // A scaled font of the face at sizeTwips with twips as user units; the
    // caller destroys it.
    static cairo_scaled_font_t* scaled(cairo_font_face_t* face, double sizeTwips);

    static FontMetrics metrics(cairo_scaled_font_t* font);
    static double advance(cairo_scaled_font_t* font, const QByteArray& utf8);

    // Unhinted, so that measured widths are those the page gets.
    static cairo_font_options_t* options();

private:
    void clear();

    std::map<std::tuple<QString, bool, bool>, cairo_font_face_t*> faces_;
    std::uint64_t generation_ = 0;
};

}  // namespace platform::printer
