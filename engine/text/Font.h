#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace eng {

// One glyph as HarfBuzz placed it: advances and offsets in pixels, `cluster`
// the byte offset of the character it came from.
struct ShapedGlyph {
    unsigned glyph = 0;
    unsigned cluster = 0;
    float xAdvance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

// A glyph's coverage: one byte per pixel, rows top to bottom. `left` and `top`
// place the bitmap relative to the pen on the baseline (y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// A font file opened at one pixel size: the FreeType face for metrics and
// rasterising, and the HarfBuzz font over it for shaping.
//
// Timers and counters change their text every frame, always from the same
// few characters (digits, '.', ':', '/', '-', ' '). Such runs are put
// together from each character shaped alone and each neighbouring pair's
// kerning, both shaped once per font, which gives what HarfBuzz gives for
// the whole run. A pair that shapes as anything but two glyphs with a
// kerning between them is always sent to HarfBuzz.
class Font final : public Ref {
public:
    Font();
    ~Font() override;

    // Opens `path` at `pixelSize`; false (with a log line) when FreeType
    // cannot read the file.
    bool init(const std::string& path, float pixelSize);

    const std::string& path() const { return path_; }
    float pixelSize() const { return pixelSize_; }
    // Vertical metrics in pixels; the descender is negative.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

    // Shapes one run of UTF-8 text (no line breaks) left to right, with
    // kerning and without ligatures, so each character keeps its own glyph.
    // `out` is reused to spare allocations.
    void shape(std::string_view utf8, std::vector<ShapedGlyph>& out) const;
    // The same through HarfBuzz every time: what shape() must agree with.
    void shapeWithHarfBuzz(std::string_view utf8, std::vector<ShapedGlyph>& out) const;
    // Renders a glyph's coverage; false when FreeType cannot.
    bool rasterize(unsigned glyph, GlyphBitmap& out) const;

private:
    struct CounterRuns;
    bool shapeCounterRun(std::string_view utf8, std::vector<ShapedGlyph>& out) const;

    std::string path_;
    float pixelSize_ = 0.0f;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    mutable std::unique_ptr<CounterRuns> counterRuns_; // made on first use
};

} // namespace eng
