#pragma once

#include <cairo.h>

#include <string>

namespace stagetools {

// A font file opened with FreeType for Cairo's text drawing. It keeps away
// from fontconfig, whose caches outlive the process's last use of them.
class OverviewFont final {
public:
    explicit OverviewFont(const std::string& path);
    ~OverviewFont();
    OverviewFont(const OverviewFont&) = delete;
    OverviewFont& operator=(const OverviewFont&) = delete;

    // Null when the file could not be read: text is then left out.
    cairo_font_face_t* face() const { return face_; }

private:
    cairo_font_face_t* face_ = nullptr;
};

} // namespace stagetools
