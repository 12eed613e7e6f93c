/*
 * Turns UTF-8 text into positioned glyphs, and single glyphs into coverage bitmaps, with a
 * FreeType face and a HarfBuzz font built on it. init() has to succeed before shaping or drawing.
 * shape() first tries to put a short counter text together from cached glyphs and pair kerning,
 * and otherwise runs HarfBuzz on the whole text. The cache is itself filled by HarfBuzz, so both
 * paths use the same measurements. The const methods still write to the shared buffer, cache and
 * face, so calls on one Font must not overlap.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Glyphs are drawn scaled, so hinting would only bend outlines; HarfBuzz
// measures unhinted too, keeping ink and advances in step.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING;

// FreeType and HarfBuzz positions here count 1/64 pixel: 96 becomes 1.5.
float fromFixed26(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// Ligatures would merge letters into one glyph and break per-letter colours.
const hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// Digits and punctuation are "common" script; shaping them as Latin keeps
// the font's Latin kerning for them too.
void setSegmentProperties(hb_buffer_t* buffer) {
    // Works from the text, so the buffer must already be filled.
    hb_buffer_guess_segment_properties(buffer);
    const hb_script_t script = hb_buffer_get_script(buffer);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) {
        hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    }
    // Replaces the guessed direction, so even a right-to-left script is laid out left to right.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
}

// The characters of timers and counters.
constexpr std::string_view kCounterCharacters = "0123456789.:/- ";
// Longer texts are not counters; they go to HarfBuzz.
constexpr std::size_t kLongestCounterRun = 32;

// The character's place in kCounterCharacters, or kCounterCharacters.size().
std::size_t counterIndex(char c) {
    const std::size_t at = kCounterCharacters.find(c);
    return at == std::string_view::npos ? kCounterCharacters.size() : at;
}

// Leaves out the advance, which kerning may change, and the cluster, which is 0 for a glyph shaped
// alone but 1 for the second of a pair.
bool sameGlyph(const ShapedGlyph& a, const ShapedGlyph& b) {
    return a.glyph == b.glyph && a.xOffset == b.xOffset && a.yOffset == b.yOffset;
}

} // namespace

// Each counter character shaped alone, and the kerning of each pair (the
// change to the first one's advance), filled in as they are first met.
struct Font::CounterRuns {
    // Unknown is the zero value, so the value-initialised tables start as not yet shaped.
    // HarfBuzzOnly remembers a failed check, so it is not repeated for later texts.
    enum class State : std::uint8_t { Unknown, Known, HarfBuzzOnly };
    static constexpr std::size_t kCount = kCounterCharacters.size();
    std::array<ShapedGlyph, kCount> alone{};
    std::array<State, kCount> aloneState{};
    std::array<std::array<float, kCount>, kCount> kerning{};
    std::array<std::array<State, kCount>, kCount> pairState{};
    // Overwritten by each shaping done for the tables; copy what is needed before the next one.
    std::vector<ShapedGlyph> scratch;
};

Font::Font() = default;

// Releases in reverse order of creation: the HarfBuzz font uses the face, and the face belongs to
// the library. The null checks cover an init() that stopped early.
Font::~Font() {
    if (buffer_) hb_buffer_destroy(buffer_);
    if (hbFont_) hb_font_destroy(hbFont_);
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool Font::init(const std::string& path, float pixelSize) {
    path_ = path;
    pixelSize_ = pixelSize;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(pixelSize > 0.0f) || FT_Init_FreeType(&library_) != 0) {
        log("Font: cannot open %s at size %g", path.c_str(), static_cast<double>(pixelSize));
        return false;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0 || !FT_IS_SCALABLE(face_)) {
        log("Font: cannot read font file %s", path.c_str());
        return false;
    }
    // FreeType takes the size in 1/64 point, and at 72 dpi a point is one pixel: 12.5 pixels
    // becomes 800.
    const auto charSize = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    if (FT_Set_Char_Size(face_, 0, charSize, 72, 72) != 0) {
        log("Font: cannot set size %g for %s", static_cast<double>(pixelSize), path.c_str());
        return false;
    }
    ascender_ = fromFixed26(face_->size->metrics.ascender);
    descender_ = fromFixed26(face_->size->metrics.descender);
    lineHeight_ = fromFixed26(face_->size->metrics.height);
    // Must follow FT_Set_Char_Size, because the HarfBuzz font takes its scale from the face's
    // current size. It holds its own reference to the face.
    hbFont_ = hb_ft_font_create_referenced(face_);
    hb_ft_font_set_load_flags(hbFont_, kLoadFlags);
    buffer_ = hb_buffer_create();
    return hb_buffer_allocation_successful(buffer_);
}

// A refused counter run may leave some glyphs in `out`; shapeWithHarfBuzz clears them before it
// starts.
void Font::shape(std::string_view utf8, std::vector<ShapedGlyph>& out) const {
    if (!shapeCounterRun(utf8, out)) shapeWithHarfBuzz(utf8, out);
}

bool Font::shapeCounterRun(std::string_view utf8, std::vector<ShapedGlyph>& out) const {
    using State = CounterRuns::State;
    constexpr std::size_t kCount = CounterRuns::kCount;
    // The length check also keeps the loop below within `indices`.
    if (utf8.empty() || utf8.size() > kLongestCounterRun || buffer_ == nullptr) return false;
    std::array<std::size_t, kLongestCounterRun> indices{};
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        indices[i] = counterIndex(utf8[i]);
        // Checking single bytes is enough: every byte of a multi-byte UTF-8 character is 0x80 or
        // above and matches no counter character.
        if (indices[i] >= kCount) return false;
    }
    if (!counterRuns_) counterRuns_ = std::make_unique<CounterRuns>();
    CounterRuns& runs = *counterRuns_;
    auto alone = [&](std::size_t at) -> const ShapedGlyph* {
        if (at >= kCount) return nullptr;
        if (runs.aloneState[at] == State::Unknown) {
            shapeWithHarfBuzz(kCounterCharacters.substr(at, 1), runs.scratch);
            const bool single = runs.scratch.size() == 1;
            if (single) runs.alone[at] = runs.scratch[0];
            runs.aloneState[at] = single ? State::Known : State::HarfBuzzOnly;
        }
        return runs.aloneState[at] == State::Known ? &runs.alone[at] : nullptr;
    };
    auto kerning = [&](std::size_t a, std::size_t b) -> std::optional<float> {
        if (a >= kCount || b >= kCount) return std::nullopt;
        if (runs.pairState[a][b] == State::Unknown) {
            const std::string pair{kCounterCharacters[a], kCounterCharacters[b]};
            // Both are fetched before the pair is shaped, as alone() may overwrite scratch. The
            // pointers stay good because they point into runs.alone.
            const ShapedGlyph* left = alone(a);
            const ShapedGlyph* right = alone(b);
            shapeWithHarfBuzz(pair, runs.scratch);
            // A pair is cached only if shaping it changed nothing but the first advance. With 10
            // alone and 9.5 in the pair, the kerning is -0.5.
            const bool plain = left != nullptr && right != nullptr && runs.scratch.size() == 2 &&
                               sameGlyph(runs.scratch[0], *left) && sameGlyph(runs.scratch[1], *right) &&
                               runs.scratch[1].xAdvance == right->xAdvance;
            if (plain) runs.kerning[a][b] = runs.scratch[0].xAdvance - left->xAdvance;
            runs.pairState[a][b] = plain ? State::Known : State::HarfBuzzOnly;
        }
        if (runs.pairState[a][b] != State::Known) return std::nullopt;
        return runs.kerning[a][b];
    };
    out.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const ShapedGlyph* glyph = alone(indices[i]);
        if (glyph == nullptr) return false;
        if (i > 0) {
            const std::optional<float> kern = kerning(indices[i - 1], indices[i]);
            if (!kern) return false;
            // Kerning belongs to the earlier glyph, already in `out` with its unkerned advance.
            out.back().xAdvance += *kern;
        }
        ShapedGlyph placed = *glyph;
        // Counter characters are one byte each, so i is the byte offset HarfBuzz would report; the
        // cached glyph has the offset from its lone shaping.
        placed.cluster = static_cast<unsigned>(i);
        out.push_back(placed);
    }
    return true;
}

void Font::shapeWithHarfBuzz(std::string_view utf8, std::vector<ShapedGlyph>& out) const {
    out.clear();
    if (utf8.empty()) return;
    // Also resets script and direction, so the guess is not swayed by the previous text.
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, utf8.data(), static_cast<int>(utf8.size()), 0,
                       static_cast<int>(utf8.size()));
    setSegmentProperties(buffer_);
    hb_shape(hbFont_, buffer_, kFeatures, sizeof(kFeatures) / sizeof(kFeatures[0]));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds the font's glyph index, not a character; rasterize()
        // takes the same index.
        out.push_back({infos[i].codepoint, infos[i].cluster, fromFixed26(positions[i].x_advance),
                       fromFixed26(positions[i].x_offset), fromFixed26(positions[i].y_offset)});
    }
}

// FreeType renders into the face's one glyph slot, which the next load overwrites, so the pixels
// are copied out as one byte each, in rows without padding.
bool Font::rasterize(unsigned glyph, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    if (FT_Load_Glyph(face_, glyph, kLoadFlags | FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return false;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int y = 0; y < out.height; ++y) {
        // Rows are pitch bytes apart, which can be more than the width.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < out.width; ++x) {
            // Mono rows pack eight pixels to a byte, leftmost in the high bit: x = 10 reads byte 1
            // with mask 0x20. Set bits become 255, to match full grey coverage.
            const std::uint8_t value =
                mono ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
            out.coverage[static_cast<std::size_t>(y * out.width + x)] = value;
        }
    }
    return true;
}

} // namespace eng
