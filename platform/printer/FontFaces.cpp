/*
 * Turns a family name with a bold and an italic flag into a cairo face through fontconfig. Faces
 * are cached under the case-folded family and both flags. The whole cache is dropped when the font
 * resource generation moves. Static helpers make twip-sized scaled fonts with shared unhinted
 * options, and read their metrics and advances.
 */
#include "platform/printer/FontFaces.h"

#include "platform/printer/FontResources.h"
#include "platform/printer/PrinterError.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace platform::printer {

namespace {

cairo_font_face_t* resolve(const QString& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The config and default substitutions must run before FcFontMatch, or the match ignores
    // aliases and defaults.
    FcConfigSubstitute(FcConfigGetCurrent(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(FcConfigGetCurrent(), pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        throw printerError(QStringLiteral("nenhuma fonte disponível para \"%1\"").arg(family));
    }
    // The match names its file, so cairo loads exactly that face (and
    // emboldens a family without a bold face, as the match asks).
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    // The cairo face takes its own reference to the pattern, so this one can go.
    FcPatternDestroy(match);
    return face;
}

}  // namespace

FontFaces::~FontFaces() {
    // Releases each cached face this cache created.
    clear();
}

void FontFaces::clear() {
    for (auto& [key, face] : faces_) {
        cairo_font_face_destroy(face);
    }
    faces_.clear();
}

cairo_font_face_t* FontFaces::face(const QString& family, bool bold, bool italic) {
    // A face resolved before a font load or removal may name a file that is no longer loaded.
    if (generation_ != fontResourceGeneration()) {
        clear();
        generation_ = fontResourceGeneration();
    }
    // "Arial" and "arial" share one entry; resolve still gets the caller's spelling.
    const auto key = std::make_tuple(family.toCaseFolded(), bold, italic);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        it = faces_.emplace(key, resolve(family, bold, italic)).first;
    }
    return it->second;
}

cairo_font_options_t* FontFaces::options() {
    // Created once and never destroyed; every scaled font shares it.
    static cairo_font_options_t* const unhinted = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return unhinted;
}

cairo_scaled_font_t* FontFaces::scaled(cairo_font_face_t* face, double sizeTwips) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_t ctm;
    // One font unit equals sizeTwips, and the identity device matrix leaves no device scale to
    // hint towards.
    cairo_matrix_init_scale(&fontMatrix, sizeTwips, sizeTwips);
    cairo_matrix_init_identity(&ctm);
    return cairo_scaled_font_create(face, &fontMatrix, &ctm, options());
}

FontMetrics FontFaces::metrics(cairo_scaled_font_t* font) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    FontMetrics m;
    m.ascent = extents.ascent;
    m.descent = extents.descent;
    // The underline of the face itself, as the font designer placed it.
    cairo_matrix_t fontMatrix;
    cairo_scaled_font_get_font_matrix(font, &fontMatrix);
    // yy is the size in twips.
    const double size = fontMatrix.yy;
    // Fallback when the face gives no underline: at 200 twips this is 20 and 10.
    m.underlinePosition = size * 0.1;
    m.underlineThickness = size * 0.05;
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(font)) {
        if (ft->units_per_EM > 0 && ft->underline_thickness > 0) {
            // FreeType gives the position negative below the baseline, in font units. Position
            // -150 and thickness 100 at 2048 units per em and size 200 give 14.6 and 9.8.
            m.underlinePosition = -size * ft->underline_position / ft->units_per_EM;
            m.underlineThickness = size * ft->underline_thickness / ft->units_per_EM;
        }
        cairo_ft_scaled_font_unlock_face(font);
    }
    return m;
}

double FontFaces::advance(cairo_scaled_font_t* font, const QByteArray& utf8) {
    cairo_text_extents_t extents;
    // x_advance is the pen's movement, trailing blanks included, not the width of the ink.
    cairo_scaled_font_text_extents(font, utf8.constData(), &extents);
    return extents.x_advance;
}

}  // namespace platform::printer
