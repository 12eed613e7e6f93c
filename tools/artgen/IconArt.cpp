/*
 * Paints a single picture at several pixel sizes. write() goes through a size table, gives each
 * fresh canvas a transform from a 256-unit square to its pixels, and drawPicture() then works in
 * those units alone. The tile flag steers both the transform and the background's outline, so a
 * change to one has to be matched in the other.
 */
#include "IconArt.h"

#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Puppet.h"
#include "Shapes.h"

namespace art {

namespace {

constexpr double kUnits = 256.0;

enum class IconShape { RoundedTile, FullBleed };

struct IconSize {
    const char* name;
    int pixels;
    IconShape shape;
};

constexpr IconSize kIconSizes[] = {
    {"icon.png", 256, IconShape::RoundedTile},
    {"icon-192.png", 192, IconShape::RoundedTile},
    {"icon-512.png", 512, IconShape::RoundedTile},
    {"icon-maskable-512.png", 512, IconShape::FullBleed},
};

// A maskable icon's launcher may cut anything outside the middle 80 %.
constexpr double kMaskableSafeShare = 0.8;

void drawPicture(cairo_t* cr, Canvas& icon, const std::vector<FigureParts>& roster, bool tile) {
    // Filling uses up the path, so the outline is built anew, first for painting the ground and
    // then for clipping the rays and portal.
    const auto outline = [&] {
        if (tile) {
            shapes::roundedRect(cr, 8, 8, kUnits - 16, kUnits - 16, 52);
        } else {
            // Reaches past the unit square because the shrunken picture leaves a margin: at 512
            // pixels the canvas spans units -32 to 288, the same span as the gradient below.
            cairo_rectangle(cr, -kUnits, -kUnits, 3 * kUnits, 3 * kUnits);
        }
    };
    outline();
    const Rgb world = palette::kWorlds[0];
    shapes::setVerticalGradient(cr, tile ? 8 : -32, tile ? kUnits - 8 : kUnits + 32, world.lighter(0.35),
                                world.darker(0.2));
    cairo_fill(cr);
    cairo_save(cr);
    outline();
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
    if (tile) {
        shapes::roundedRect(cr, 8, 8, kUnits - 16, kUnits - 16, 52);
        icon.stroke(palette::kOutline, 6.0);
    }
    // Drawn after the clip is lifted, so the figure may overlap the tile's edge. An empty roster
    // leaves the portal alone.
    if (!roster.empty()) Puppet(roster.front()).draw(cr, 96, 150, 1.35, Pose::run(), true);
}

} // namespace

void IconArt::write(AssetWriter& out, const std::vector<FigureParts>& roster) {
    for (const IconSize& size : kIconSizes) {
        Canvas icon(size.pixels, size.pixels);
        cairo_t* cr = icon.cr();
        const bool tile = size.shape == IconShape::RoundedTile;
        const double scale = size.pixels / kUnits * (tile ? 1.0 : kMaskableSafeShare);
        // Centres the shrunken picture: 512 pixels give a scale of 1.6 and an inset of 51.2 on
        // both sides.
        const double inset = tile ? 0.0 : size.pixels * (1.0 - kMaskableSafeShare) / 2.0;
        cairo_translate(cr, inset, inset);
        cairo_scale(cr, scale, scale);
        drawPicture(cr, icon, roster, tile);
        out.write(size.name, icon);
    }
}

} // namespace art
