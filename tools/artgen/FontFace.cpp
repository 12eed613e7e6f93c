#include "FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace art {

namespace {

// One FreeType library for the whole run; faces made from it live as long as
// Cairo holds them.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

void releaseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

} // namespace

FontFace::FontFace(const std::string& path) {
    FT_Library library = freetype();
    if (!library) {
        error_ = "FreeType did not start";
        return;
    }
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &ftFace) != 0) {
        error_ = "cannot open font " + path;
        return;
    }
    face_ = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Cairo closes the FreeType face when it lets go of its own.
    if (cairo_font_face_set_user_data(face_, &kFaceKey, ftFace, releaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face_);
        face_ = nullptr;
        FT_Done_Face(ftFace);
        error_ = "cannot attach font " + path;
    }
}

FontFace::~FontFace() {
    if (face_) cairo_font_face_destroy(face_);
}

void FontFace::use(cairo_t* cr, double size) const {
    if (face_) cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    // Unhinted outlines: the same shapes whatever the machine's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace art
