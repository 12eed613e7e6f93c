#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/core/Ref.h"

namespace eng {

// Fonts and glyph atlases shared by every label: one Font per file and size,
// one atlas per font and shadow blur. Files are found by name through
// FileUtils. A file that is missing or unreadable is remembered, so it is
// logged once and not tried again.
class FontCache final {
public:
    static FontCache& getInstance();

    // Null when the file is missing or not a font.
    RefPtr<Font> font(const std::string& fileName, float pixelSize);
    // The atlas of `font` with the given blur (0 = sharp glyphs).
    RefPtr<GlyphAtlas> atlas(const RefPtr<Font>& font, int blurRadius);

    // Drops everything held here; labels keep what they already use.
    void clear();

private:
    FontCache() = default;
    static std::string fontKey(const std::string& path, float pixelSize);

    std::map<std::string, RefPtr<Font>> fonts_;
    std::map<std::pair<const Font*, int>, RefPtr<GlyphAtlas>> atlases_;
    std::set<std::string> failedFiles_;
};

} // namespace eng
