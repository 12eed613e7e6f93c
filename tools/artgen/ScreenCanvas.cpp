/*
 * Paints named pictures and text onto one screen-sized Cairo surface, turning y-up design
 * positions into Cairo's y-down pixels. sprite() fetches a picture through a cache, tints a copy
 * and either composites it straight onto the screen or, for MultiplyAdd, paints it on a separate
 * layer that multiplyAdd() folds in pixel by pixel. Drawing order is stacking order, since only
 * the pixels are kept.
 */
#include "ScreenCanvas.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <utility>

namespace art {

ScreenCanvas::ScreenCanvas(std::string assetFolder, const FontFace& uiFont, const FontFace& bannerFont)
    : folder_(std::move(assetFolder)), uiFont_(uiFont), bannerFont_(bannerFont), screen_(kWidth, kHeight) {}

ScreenCanvas::~ScreenCanvas() {
    // The cache owns the surfaces; callers of image() only borrow them.
    for (auto& entry : images_) cairo_surface_destroy(entry.second);
}

cairo_surface_t* ScreenCanvas::image(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end()) return found->second;
    const std::string path = (std::filesystem::path(folder_) / name).string();
    // A failed load still gives a surface, one in an error state. It is cached too, and sprite()
    // draws nothing for that name.
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    images_.emplace(name, loaded);
    return loaded;
}

void ScreenCanvas::fill(const Rgb& color) {
    cairo_rectangle(screen_.cr(), 0, 0, kWidth, kHeight);
    screen_.fill(color);
}

void ScreenCanvas::sprite(const std::string& name, const Sprite& how) {
    cairo_surface_t* picture = image(name);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) return;
    const double w = cairo_image_surface_get_width(picture);
    const double h = cairo_image_surface_get_height(picture);

    // Tint multiplies the picture's colour, as the game's sprite colour does.
    Canvas tinted(static_cast<int>(w), static_cast<int>(h));
    cairo_set_source_surface(tinted.cr(), picture, 0, 0);
    cairo_paint(tinted.cr());
    if (how.tint.r < 1.0 || how.tint.g < 1.0 || how.tint.b < 1.0) {
        // Multiplying by an opaque colour also fills the transparent parts, so DEST_IN then cuts
        // the result back to the picture's own alpha.
        cairo_set_operator(tinted.cr(), CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(tinted.cr(), how.tint.r, how.tint.g, how.tint.b);
        cairo_paint(tinted.cr());
        cairo_set_operator(tinted.cr(), CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(tinted.cr(), picture, 0, 0);
        cairo_paint(tinted.cr());
    }

    auto place = [&](cairo_t* cr) {
        // The last call applies first: the anchor point moves to the origin, then come scaling,
        // turning and placing. Anchors count from the bottom, so anchorY 1 gives offset 0 and puts
        // the top edge at how.y.
        cairo_translate(cr, how.x, kHeight - how.y);
        cairo_rotate(cr, how.rotation * std::numbers::pi / 180.0);
        cairo_scale(cr, how.scaleX, how.scaleY);
        cairo_translate(cr, -how.anchorX * w, -(1.0 - how.anchorY) * h);
    };
    // The game's textures clamp at their edges, so a stretched one-pixel
    // picture stays flat: pad the edges and clip to the sprite's rectangle.
    auto draw = [&](cairo_t* cr) {
        place(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, tinted.surface(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr, how.opacity);
    };
    if (how.blend != Blend::MultiplyAdd) {
        cairo_t* cr = screen_.cr();
        cairo_save(cr);
        if (how.blend == Blend::Add) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        draw(cr);
        cairo_restore(cr);
        return;
    }
    Canvas layer(kWidth, kHeight);
    cairo_t* cr = layer.cr();
    // Called without save and restore, so the transform stays in place for the corner positions
    // below.
    draw(cr);
    cairo_reset_clip(cr);
    // Only the sprite's own rectangle on screen needs the blend.
    double xs[4] = {0, w, 0, w};
    double ys[4] = {0, 0, h, h};
    double x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]);
        y0 = std::min(y0, ys[i]);
        x1 = std::max(x1, xs[i]);
        y1 = std::max(y1, ys[i]);
    }
    // The extra 1 keeps a partly covered last pixel despite the cast: a right edge at 100.5 gives
    // the exclusive end 101.
    multiplyAdd(layer, static_cast<int>(std::max(0.0, x0)), static_cast<int>(std::max(0.0, y0)),
                static_cast<int>(std::min<double>(kWidth, x1 + 1)), static_cast<int>(std::min<double>(kHeight, y1 + 1)));
}

// (destination colour, one): every channel becomes dst + src x dst.
void ScreenCanvas::multiplyAdd(const Canvas& layer, int x0, int y0, int x1, int y1) {
    // Direct pixel access needs Cairo's pending drawing flushed first and the surface marked dirty
    // afterwards.
    cairo_surface_flush(screen_.surface());
    cairo_surface_flush(layer.surface());
    unsigned char* dst = cairo_image_surface_get_data(screen_.surface());
    const unsigned char* src = cairo_image_surface_get_data(layer.surface());
    // One stride serves both surfaces, so the layer must match the screen in size and format.
    const int stride = cairo_image_surface_get_stride(screen_.surface());
    for (int y = y0; y < y1; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst + y * stride);
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + y * stride);
        for (int x = x0; x < x1; ++x) {
            if ((s[x] >> 24) == 0) continue;
            std::uint32_t out = d[x] & 0xff000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const unsigned dc = (d[x] >> shift) & 0xff;
                const unsigned sc = (s[x] >> shift) & 0xff;
                // Source channels are premultiplied, so opacity is already in sc. With dc 100 and
                // sc 51 the result is 100 + 20 = 120; black stays black and sums above 255 are
                // capped.
                out |= std::min(255u, dc + dc * sc / 255u) << shift;
            }
            d[x] = out;
        }
    }
    cairo_surface_mark_dirty(screen_.surface());
}

void ScreenCanvas::label(const std::string& text, double size, double x, double y, double anchorX, double anchorY,
                         const Rgb& color, double shadow, bool banner) {
    cairo_t* cr = screen_.cr();
    (banner ? bannerFont_ : uiFont_).use(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The label's box: its advance wide, one line of the font high.
    const double boxW = extents.x_advance;
    const double boxH = font.ascent + font.descent;
    const double left = x - anchorX * boxW;
    // Finds the top of the box, then goes down by the ascent: y 100, anchorY 0.5, ascent 40 and
    // descent 10 give 1180 - 25 + 40 = 1195.
    const double baseline = (kHeight - y) - (1.0 - anchorY) * boxH + font.ascent;
    // The shadow goes first so the text covers it; a shadow of 0 leaves it out.
    if (shadow > 0.0) {
        cairo_move_to(cr, left + shadow, baseline + shadow);
        cairo_text_path(cr, text.c_str());
        screen_.fill(Rgb{0, 0, 0});
    }
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text.c_str());
    screen_.fill(color);
}

} // namespace art
