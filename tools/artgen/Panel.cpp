/*
 * Builds a panel in layers that depend on their order: a wide violet stroke is blurred into a
 * glow, then the body, the sharp white rim and the sheen go on top.
 */
#include "Panel.h"

#include "Palette.h"
#include "Shapes.h"

namespace art::panel {

void neon(Canvas& canvas, double margin, double radius, double fillAlpha, double rim) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width() - 2 * margin;
    const double h = canvas.height() - 2 * margin;
    shapes::roundedRect(cr, margin, margin, w, h, radius);
    canvas.stroke(palette::kNeonViolet, rim * 3.0, 0.8);
    // Has to precede the later layers, or they would be softened too. The radius is cut to a whole
    // number: a rim of 3 gives 4.
    canvas.blur(static_cast<int>(rim * 1.5));
    shapes::roundedRect(cr, margin, margin, w, h, radius);
    shapes::setVerticalGradient(cr, margin, margin + h, kFill.lighter(0.12), kFill, fillAlpha, fillAlpha);
    cairo_fill(cr);
    shapes::roundedRect(cr, margin, margin, w, h, radius);
    canvas.stroke(palette::kNeonWhite, rim, 0.95);
    shapes::roundedRect(cr, margin + rim * 2, margin + rim * 2, w - rim * 4, h * 0.35, radius * 0.8, radius * 0.8, 0,
                        0);
    shapes::setVerticalGradient(cr, margin, margin + h * 0.35, palette::kNeonWhite, palette::kNeonWhite, 0.10, 0.0);
    cairo_fill(cr);
}

} // namespace art::panel
