#include "BackdropArt.h"

#include <cmath>

#include "Palette.h"
#include "Shapes.h"
#include "StoredScale.h"

namespace art {

namespace {

constexpr int kScreenW = 2272;
constexpr int kScreenH = 1280;

// One pixel wide, stretched across the screen. The game adds it onto the world
// colour (destination colour, one), so white at the top lifts the colour and
// clear at the bottom leaves it as it is.
Canvas gradient() {
    Canvas canvas(1, kScreenH);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, kScreenH);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 0.45, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(fade, 0.8, 1, 1, 1, 0.0);
    cairo_set_source(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_paint(cr);
    return canvas;
}

// A dark vignette that keeps the eye in the middle of the screen. It has no
// detail, so it is stored at an eighth of the screen's size each way and
// drawn stretched: the same look for a sixty-fourth of the pixels.
Canvas overlay() {
    constexpr int kStoredScale = kOverlayStoredScale;
    constexpr double w = kScreenW / kStoredScale;
    constexpr double h = kScreenH / kStoredScale;
    static_assert(kScreenW % kStoredScale == 0 && kScreenH % kStoredScale == 0);
    Canvas canvas(static_cast<int>(w), static_cast<int>(h));
    canvas.setDrawnScale(kStoredScale);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_pattern_t* vignette = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.45);
    cairo_pattern_add_color_stop_rgba(vignette, 0.0, 0.03, 0.01, 0.08, 0.0);
    cairo_pattern_add_color_stop_rgba(vignette, 0.5, 0.03, 0.01, 0.08, 0.22);
    cairo_pattern_add_color_stop_rgba(vignette, 1.0, 0.03, 0.01, 0.08, 0.6);
    cairo_set_source(cr, vignette);
    cairo_pattern_destroy(vignette);
    cairo_paint(cr);
    cairo_restore(cr);
    return canvas;
}

// Far shapes: large soft discs, like out-of-focus lights.
Canvas farShape() {
    Canvas canvas(64, 64);
    shapes::radialGlow(canvas.cr(), 32, 32, 31, palette::kNeonWhite, 0.16, 0.5);
    return canvas;
}

// Near shapes: soft hexagons with a brighter rim.
Canvas nearShape() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    shapes::regularPolygon(cr, 32, 32, 26, 6, 0.0);
    canvas.fill(palette::kNeonWhite, 0.10);
    shapes::regularPolygon(cr, 32, 32, 26, 6, 0.0);
    canvas.stroke(palette::kNeonWhite, 2.5, 0.22);
    canvas.blur(1);
    return canvas;
}

} // namespace

void BackdropArt::write(AssetWriter& out) {
    out.write("bg-gradient.png", gradient());
    out.write("overlay.png", overlay());
    out.write("bg-1a.png", farShape());
    out.write("bg-1b.png", nearShape());
}

} // namespace art
