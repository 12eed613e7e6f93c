#pragma once

#include <cairo.h>

#include <string>

namespace art {

// A font file opened with FreeType and handed to Cairo, so text is drawn with
// exactly the face the game ships (no font lookup by family name).
class FontFace final {
public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }
    // Selects this face at `size` on the context.
    void use(cairo_t* cr, double size) const;

private:
    cairo_font_face_t* face_ = nullptr;
    std::string error_;
};

} // namespace art
