/*
 * Draws map-space shapes, texts and image parts onto an in-memory Cairo surface and saves it as a
 * PNG. Positions go through pixelX() and pixelY(), which scale them and turn y downward. All
 * helpers share one Cairo context, so colour, line width and dash pattern carry over from call to
 * call; each helper sets what it needs, and the dashed ones clear their pattern afterwards. Check
 * ok() after construction, since Cairo records a failure in its status instead of throwing.
 */
#include "OverviewCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/tmx/TmxTileLayer.h"

namespace stagetools {

OverviewCanvas::OverviewCanvas(Area area, double scale) : area_(area), scale_(scale) {
    // Sizes round up so a partly covered pixel is kept: 100.5 units at scale 0.5 make 50.25, so 51
    // pixels. An empty area still gets one pixel.
    width_ = std::max(1, static_cast<int>(std::ceil((area.maxX - area.minX) * scale)));
    height_ = std::max(1, static_cast<int>(std::ceil((area.maxY - area.minY) * scale)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(surface_);
}

OverviewCanvas::~OverviewCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool OverviewCanvas::ok() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void OverviewCanvas::setColour(Rgba colour) const {
    cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, colour.a);
}

void OverviewCanvas::clear(Rgba colour) {
    setColour(colour);
    cairo_paint(cr_);
}

void OverviewCanvas::fillRect(double x, double y, double w, double h, Rgba colour) {
    // Cairo wants the top-left corner, which is y + h in map space.
    cairo_rectangle(cr_, pixelX(x), pixelY(y + h), w * scale_, h * scale_);
    setColour(colour);
    cairo_fill(cr_);
}

void OverviewCanvas::strokeRect(double x, double y, double w, double h, Rgba colour, double lineWidth) {
    // The half-pixel inset keeps a 1-pixel line sharp and inside the rectangle: 10 pixels from 20
    // run from 20.5 to 29.5, so the line covers 20 to 30.
    cairo_rectangle(cr_, pixelX(x) + 0.5, pixelY(y + h) + 0.5, w * scale_ - 1.0, h * scale_ - 1.0);
    setColour(colour);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void OverviewCanvas::line(double x1, double y1, double x2, double y2, Rgba colour, double lineWidth, bool dashed) {
    const double dash[] = {6.0, 4.0};
    // A count of 0 turns dashing off.
    cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0.0);
    cairo_move_to(cr_, pixelX(x1), pixelY(y1));
    cairo_line_to(cr_, pixelX(x2), pixelY(y2));
    setColour(colour);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
    // The pattern stays in the context, so without this reset strokeRect() and marker() would draw
    // dashed too.
    cairo_set_dash(cr_, nullptr, 0, 0.0);
}

void OverviewCanvas::circle(double cx, double cy, double radius, Rgba colour, double lineWidth, bool dashed) {
    const double dash[] = {6.0, 4.0};
    cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0.0);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, pixelX(cx), pixelY(cy), radius * scale_, 0.0, 2.0 * M_PI);
    setColour(colour);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
}

void OverviewCanvas::shapePath(double px, double py, Shape shape, double r) const {
    switch (shape) {
    case Shape::Circle:
    case Shape::Ring:
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, px, py, r, 0.0, 2.0 * M_PI);
        break;
    case Shape::Diamond:
        cairo_move_to(cr_, px, py - r);
        cairo_line_to(cr_, px + r, py);
        cairo_line_to(cr_, px, py + r);
        cairo_line_to(cr_, px - r, py);
        cairo_close_path(cr_);
        break;
    case Shape::Square: cairo_rectangle(cr_, px - r * 0.8, py - r * 0.8, r * 1.6, r * 1.6); break;
    case Shape::Triangle:
        cairo_move_to(cr_, px, py - r);
        cairo_line_to(cr_, px + r, py + r * 0.8);
        cairo_line_to(cr_, px - r, py + r * 0.8);
        cairo_close_path(cr_);
        break;
    case Shape::Cross:
        cairo_move_to(cr_, px - r, py - r);
        cairo_line_to(cr_, px + r, py + r);
        cairo_move_to(cr_, px + r, py - r);
        cairo_line_to(cr_, px - r, py + r);
        break;
    case Shape::Star:
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, start straight up. Even ones lie at r and odd ones at
            // 0.45 r, so r = 10 alternates between 10 and 4.5.
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double radius = i % 2 == 0 ? r : r * 0.45;
            const double vx = px + radius * std::cos(angle);
            const double vy = py + radius * std::sin(angle);
            if (i == 0) {
                cairo_move_to(cr_, vx, vy);
            } else {
                cairo_line_to(cr_, vx, vy);
            }
        }
        cairo_close_path(cr_);
        break;
    }
}

void OverviewCanvas::marker(double x, double y, Shape shape, double radius, Rgba colour) {
    shapePath(pixelX(x), pixelY(y), shape, radius);
    setColour(colour);
    // A cross has no area to fill and a ring must stay hollow, so both are only stroked. The line
    // is 4 wide at radius 10 and never thinner than 2.
    if (shape == Shape::Cross || shape == Shape::Ring) {
        cairo_set_line_width(cr_, std::max(2.0, radius * 0.4));
        cairo_stroke(cr_);
        return;
    }
    // Filling normally clears the path; it is kept here for the dark outline.
    cairo_fill_preserve(cr_);
    cairo_set_source_rgba(cr_, 0, 0, 0, 0.8);
    cairo_set_line_width(cr_, 1.0);
    cairo_stroke(cr_);
}

void OverviewCanvas::text(double x, double y, const std::string& text, double size, Rgba colour) {
    textAtPixel(pixelX(x), pixelY(y), text, size, colour);
}

void OverviewCanvas::textAtPixel(double px, double py, const std::string& text, double size, Rgba colour) {
    if (font_ == nullptr) return;
    cairo_set_font_face(cr_, font_);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, px, py);
    cairo_text_path(cr_, text.c_str());
    cairo_set_source_rgba(cr_, 0, 0, 0, 0.85);
    cairo_set_line_width(cr_, 3.0);
    // The outline goes down first and the fill covers its inner half, leaving about 1.5 dark
    // pixels around each letter.
    cairo_stroke_preserve(cr_);
    setColour(colour);
    cairo_fill(cr_);
}

void OverviewCanvas::image(cairo_surface_t* image, int sx, int sy, int sw, int sh, double x, double y, double w,
                           double h, std::uint32_t flipFlags, double alpha) {
    // The scale below divides by sw and sh.
    if (sw <= 0 || sh <= 0) return;
    cairo_save(cr_);
    // Move to the tile's centre so flips turn about it.
    const double cx = pixelX(x) + w * scale_ / 2;
    const double cy = pixelY(y + h) + h * scale_ / 2;
    cairo_translate(cr_, cx, cy);
    // Tiled transposes first, then mirrors; Cairo applies the last transform first.
    const double fx = (flipFlags & eng::TmxTileLayer::kFlippedHorizontally) ? -1.0 : 1.0;
    const double fy = (flipFlags & eng::TmxTileLayer::kFlippedVertically) ? -1.0 : 1.0;
    cairo_scale(cr_, fx, fy);
    if (flipFlags & eng::TmxTileLayer::kFlippedDiagonally) {
        cairo_matrix_t transpose;
        // This matrix swaps x and y.
        cairo_matrix_init(&transpose, 0, 1, 1, 0, 0, 0);
        cairo_transform(cr_, &transpose);
    }
    // From here on one unit is one image pixel: a part 64 wide drawn over 32 map units at scale
    // 0.5 is scaled by 0.25.
    cairo_scale(cr_, w * scale_ / sw, h * scale_ / sh);
    cairo_rectangle(cr_, -sw / 2.0, -sh / 2.0, sw, sh);
    // The clip keeps the rest of a larger image out of the picture; cairo_restore() lifts it again
    // along with the transform.
    cairo_clip(cr_);
    // Places image pixel (sx, sy) on the corner of the centred rectangle.
    cairo_set_source_surface(cr_, image, -sw / 2.0 - sx, -sh / 2.0 - sy);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

bool OverviewCanvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace stagetools
