#include "IconArt.h"

#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Puppet.h"
#include "Shapes.h"

namespace art {

void IconArt::write(AssetWriter& out, const std::vector<FigureParts>& roster) {
    constexpr int kSize = 256;
    Canvas icon(kSize, kSize);
    cairo_t* cr = icon.cr();
    shapes::roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 52);
    const Rgb world = palette::kWorlds[0];
    shapes::setVerticalGradient(cr, 8, kSize - 8, world.lighter(0.35), world.darker(0.2));
    cairo_fill(cr);
    cairo_save(cr);
    shapes::roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 52);
    cairo_clip(cr);
    // Rays behind the portal.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6.0;
        cairo_move_to(cr, 160, 128);
        cairo_arc(cr, 160, 128, 200, a - 0.1, a + 0.1);
        cairo_close_path(cr);
    }
    icon.fill(palette::kNeonWhite, 0.12);
    const Rgb bands[4] = {palette::kNeonViolet, palette::kNeonPink, palette::kNeonCyan, palette::kNeonWhite};
    for (int i = 0; i < 4; ++i) {
        shapes::ellipse(cr, 168, 124, 50 - i * 10.0, 74 - i * 16.0);
        icon.fill(bands[i], 0.95);
    }
    shapes::ellipse(cr, 168, 124, 52, 76);
    icon.stroke(palette::kNeonWhite, 5.0);
    cairo_restore(cr);
    shapes::roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 52);
    icon.stroke(palette::kOutline, 6.0);
    if (!roster.empty()) Puppet(roster.front()).draw(cr, 96, 150, 1.35, Pose::run(), true);
    out.write("icon.png", icon);
}

} // namespace art
