#include "OverviewFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace stagetools {

namespace {

// One FreeType library for the process, kept until it ends.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

void releaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

OverviewFont::OverviewFont(const std::string& path) {
    FT_Face ftFace = nullptr;
    if (path.empty() || freetype() == nullptr || FT_New_Face(freetype(), path.c_str(), 0, &ftFace) != 0) return;
    face_ = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Cairo may hold the face in its caches: the FreeType face goes with it.
    if (cairo_font_face_set_user_data(face_, &kFaceKey, ftFace, releaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face_);
        face_ = nullptr;
        FT_Done_Face(ftFace);
    }
}

OverviewFont::~OverviewFont() {
    if (face_) cairo_font_face_destroy(face_);
}

} // namespace stagetools
