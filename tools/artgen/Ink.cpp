/*
 * Paints the context's current path with the outline colour and shading shared by the figure
 * parts. Callers build a path first and then call one of these helpers, which go through the
 * Canvas for strokes and flat fills.
 */
#include "Ink.h"

#include "Palette.h"

namespace art::ink {

void shape(const Canvas& canvas, const Rgb& color, double outline) {
    cairo_t* cr = canvas.cr();
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    // The gradient runs corner to corner over the path's own bounds, so small and large parts get
    // the same light.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* light = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb top = color.lighter(0.16);
    const Rgb bottom = color.darker(0.14);
    cairo_pattern_add_color_stop_rgb(light, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(light, 0.55, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(light, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, light);
    // The context holds its own reference to the pattern, so this one can go before the fill.
    cairo_pattern_destroy(light);
    cairo_fill_preserve(cr);
    if (outline > 0.0) {
        canvas.stroke(palette::kOutline, outline, palette::kOutlineAlpha);
    } else {
        // Without the stroke, the preserved path would leak into the next shape.
        cairo_new_path(cr);
    }
}

void flat(const Canvas& canvas, const Rgb& color, double alpha) { canvas.fill(color, alpha); }

void line(const Canvas& canvas, double width, double alpha) {
    cairo_set_line_cap(canvas.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(canvas.cr(), CAIRO_LINE_JOIN_ROUND);
    canvas.stroke(palette::kOutline, width, alpha);
}

void line(const Canvas& canvas, const Rgb& color, double width, double alpha) {
    cairo_set_line_cap(canvas.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(canvas.cr(), CAIRO_LINE_JOIN_ROUND);
    canvas.stroke(color, width, alpha);
}

} // namespace art::ink
