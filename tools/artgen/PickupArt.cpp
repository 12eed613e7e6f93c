/*
 * Draws the collectable items and the exit portal, one function to a picture, and
 * PickupArt::write() saves the results under fixed file names. Each function creates its own
 * Canvas at a fixed size and returns it, so the pictures share no drawing state. Inside a function
 * the order matters: later layers cover earlier ones, and a blur has to come before whatever
 * should stay sharp. The font is needed for the key numbers alone.
 */
#include "PickupArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "Palette.h"
#include "Shapes.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

// Key colours, key 1 first; each reads on every world colour thanks to the outline.
constexpr std::array<Rgb, 4> kKeyColors = {Rgb::hex(0xff4d6a), Rgb::hex(0xffd23f), Rgb::hex(0x4cf07a),
                                           Rgb::hex(0x4fb4ff)};

void outlineStroke(const Canvas& canvas, double width) {
    cairo_set_line_join(canvas.cr(), CAIRO_LINE_JOIN_ROUND);
    canvas.stroke(palette::kOutline, width, 0.95);
}

Canvas gem() {
    Canvas canvas(60, 60);
    cairo_t* cr = canvas.cr();
    const Rgb base = Rgb::hex(0x3ff0ff);
    // Crown facets on top, a long pavilion below.
    const shapes::Point crownL{6, 22}, crownR{54, 22}, tableL{18, 8}, tableR{42, 8}, tip{30, 56};
    // The whole silhouette goes down first, so no background shows through the seams between the
    // facets that follow.
    shapes::polygon(cr, {tableL, tableR, crownR, tip, crownL});
    canvas.fillPreserve(base);
    outlineStroke(canvas, 3.0);
    // The facets meet at (24, 22) and (36, 22); move these points in all the polygons together or
    // gaps open in the pattern.
    shapes::polygon(cr, {tableL, tableR, {36, 22}, {24, 22}});
    canvas.fill(base.lighter(0.55));
    shapes::polygon(cr, {tableL, {24, 22}, crownL});
    canvas.fill(base.lighter(0.3));
    shapes::polygon(cr, {tableR, crownR, {36, 22}});
    canvas.fill(base.darker(0.2));
    shapes::polygon(cr, {crownL, {24, 22}, tip});
    canvas.fill(base.lighter(0.15));
    shapes::polygon(cr, {{36, 22}, crownR, tip});
    canvas.fill(base.darker(0.3));
    shapes::polygon(cr, {{24, 22}, {36, 22}, tip});
    canvas.fill(base);
    // The facets have painted over the inner half of the first outline, so the edge is drawn
    // again.
    shapes::polygon(cr, {tableL, tableR, crownR, tip, crownL});
    outlineStroke(canvas, 2.5);
    shapes::twinkle(cr, 20, 14, 7, 1.5);
    canvas.fill(palette::kNeonWhite);
    return canvas;
}

Canvas gemGlow() {
    Canvas canvas(96, 96);
    shapes::radialGlow(canvas.cr(), 48, 48, 47, Rgb::hex(0xaefcff), 0.9);
    return canvas;
}

Canvas trophy() {
    Canvas canvas(72, 80);
    cairo_t* cr = canvas.cr();
    const Rgb gold = Rgb::hex(0xffc83a);
    // Handles behind the cup.
    for (int side = -1; side <= 1; side += 2) {
        shapes::circle(cr, 36 + side * 24, 24, 9);
        // A wide dark stroke under a narrower gold one makes an outlined ring: 8.0 less 4.5 leaves
        // 1.75 units of dark on either side.
        canvas.stroke(palette::kOutline, 8.0, 0.95);
        shapes::circle(cr, 36 + side * 24, 24, 9);
        canvas.stroke(gold.darker(0.1), 4.5);
    }
    cairo_move_to(cr, 12, 6);
    cairo_line_to(cr, 60, 6);
    cairo_curve_to(cr, 60, 34, 50, 46, 36, 48);
    cairo_curve_to(cr, 22, 46, 12, 34, 12, 6);
    cairo_close_path(cr);
    // Stem and base join the cup in one path, so a single gradient runs across the whole trophy.
    shapes::roundedRect(cr, 31, 46, 10, 14, 2);
    shapes::roundedRect(cr, 18, 60, 36, 8, 3);
    shapes::roundedRect(cr, 14, 67, 44, 10, 3);
    cairo_pattern_t* shine = cairo_pattern_create_linear(12, 0, 60, 0);
    cairo_pattern_add_color_stop_rgb(shine, 0.0, 1.0, 0.92, 0.55);
    cairo_pattern_add_color_stop_rgb(shine, 0.35, gold.r, gold.g, gold.b);
    // Green and blue fall faster than red, which turns the shaded side brown instead of grey.
    cairo_pattern_add_color_stop_rgb(shine, 1.0, gold.r * 0.7, gold.g * 0.6, gold.b * 0.4);
    cairo_set_source(cr, shine);
    cairo_pattern_destroy(shine);
    cairo_fill_preserve(cr);
    outlineStroke(canvas, 2.5);
    shapes::star(cr, 36, 24, 11, 4.6, 5, 0.0);
    canvas.fillPreserve(Rgb::hex(0xfff3b8));
    outlineStroke(canvas, 1.5);
    cairo_move_to(cr, 19, 12);
    cairo_curve_to(cr, 19, 26, 23, 34, 27, 38);
    canvas.stroke(palette::kNeonWhite, 3.0, 0.8);
    return canvas;
}

Canvas exitKey(int number, const FontFace& font) {
    Canvas canvas(84, 84);
    cairo_t* cr = canvas.cr();
    // Numbers start at 1. The remainder keeps the index in range: key 5 would take the first
    // colour again.
    const Rgb color = kKeyColors[static_cast<size_t>(number - 1) % kKeyColors.size()];
    // Shaft and teeth first, then the round bow with the key's number.
    cairo_save(cr);
    cairo_translate(cr, 42, 42);
    // An eighth of a turn sends the shaft, drawn along the x axis, towards the lower right.
    cairo_rotate(cr, kPi / 4.0);
    shapes::roundedRect(cr, -4, -6, 40, 12, 3);
    shapes::roundedRect(cr, 20, 4, 6, 10, 1.5);
    shapes::roundedRect(cr, 29, 4, 6, 13, 1.5);
    canvas.fillPreserve(color);
    outlineStroke(canvas, 3.0);
    // Undone before the bow is drawn, so the number stands upright.
    cairo_restore(cr);
    shapes::circle(cr, 30, 30, 24);
    canvas.fillPreserve(color);
    outlineStroke(canvas, 3.5);
    shapes::circle(cr, 30, 30, 16.5);
    canvas.fill(color.darker(0.35));
    const std::string text = std::to_string(number);
    font.use(cr, 28.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centres the ink and not the text origin, hence the bearings. With a width of 14 and a
    // bearing of 2, the origin lies at 21 and the ink runs from 23 to 37.
    cairo_move_to(cr, 30 - extents.width / 2.0 - extents.x_bearing, 30 - extents.height / 2.0 - extents.y_bearing);
    cairo_text_path(cr, text.c_str());
    canvas.fill(palette::kNeonWhite);
    // A glint on the upper left of the bow, in the ring between the dark disc at 16.5 and the edge
    // at 24.
    cairo_arc(cr, 30, 30, 20, kPi * 1.1, kPi * 1.5);
    canvas.stroke(palette::kNeonWhite, 2.5, 0.7);
    return canvas;
}

// The exit: a tall oval vortex of neon arms round a bright heart; light
// enough that the locked exit's grey tint shows.
Canvas portal() {
    Canvas canvas(170, 230);
    cairo_t* cr = canvas.cr();
    constexpr double kCx = 85.0;
    constexpr double kCy = 115.0;
    constexpr double kRx = 76.0;
    constexpr double kRy = 106.0;
    // An outer glow.
    shapes::ellipse(cr, kCx, kCy, kRx + 4, kRy + 4);
    canvas.stroke(palette::kNeonViolet, 8.0, 0.8);
    canvas.blur(3);
    // The deep of the vortex: violet at the rim, pink, then a white heart.
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    // Squeezes x by 76 / 106, so circles and spirals of radius 106 come out as the 76 by 106 oval.
    cairo_scale(cr, kRx / kRy, 1.0);
    cairo_pattern_t* depth = cairo_pattern_create_radial(0, 0, 0, 0, 0, kRy);
    cairo_pattern_add_color_stop_rgb(depth, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(depth, 0.18, 0.55, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(depth, 0.55, 1.0, 0.42, 0.84);
    cairo_pattern_add_color_stop_rgb(depth, 1.0, 0.45, 0.3, 0.95);
    cairo_set_source(cr, depth);
    cairo_pattern_destroy(depth);
    shapes::circle(cr, 0, 0, kRy);
    cairo_fill(cr);
    // Spiral arms winding into the centre.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 4; ++arm) {
        const double start = arm * 2.0 * kPi / 4.0;
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            // An arm makes 1.05 turns while its radius grows from 12 to 102; with half the line
            // width added it reaches 105.5, just inside the body's 106.
            const double angle = start + t * 2.1 * kPi;
            const double radius = 12.0 + t * (kRy - 16.0);
            const double x = radius * std::cos(angle);
            const double y = radius * std::sin(angle);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.45);
        cairo_set_line_width(cr, 7.0);
        cairo_stroke(cr);
    }
    // The rims are stroked without the squeeze, which would make their lines thinner at the sides.
    cairo_restore(cr);
    shapes::radialGlow(cr, kCx, kCy, 34, palette::kNeonWhite, 0.9, 0.3);
    shapes::ellipse(cr, kCx, kCy, kRx, kRy);
    canvas.stroke(palette::kNeonWhite, 5.0, 0.95);
    shapes::ellipse(cr, kCx, kCy, kRx + 3.5, kRy + 3.5);
    canvas.stroke(palette::kOutline, 2.0, 0.7);
    return canvas;
}

// Soft rays around a bright core; it turns slowly behind the exit and the menus.
Canvas portalGlow() {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double a = 2.0 * kPi * i / kRays;
        // Wide and narrow rays alternate. Neighbours are about 0.52 radians apart and their
        // half-widths add up to 0.21, so gaps remain.
        const double half = (i % 2 == 0) ? 0.13 : 0.08;
        cairo_move_to(cr, 128, 128);
        cairo_arc(cr, 128, 128, 126, a - half, a + half);
        cairo_close_path(cr);
    }
    // The fade reaches zero at 126, exactly where the wedges end, so their arcs leave no visible
    // edge.
    cairo_pattern_t* fade = cairo_pattern_create_radial(128, 128, 0, 128, 128, 126);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_fill(cr);
    // Softens the rays before the core is added over them.
    canvas.blur(3);
    shapes::radialGlow(cr, 128, 128, 90, palette::kNeonWhite, 0.8);
    return canvas;
}

} // namespace

void PickupArt::write(AssetWriter& out, const FontFace& font) {
    out.write("gem.png", gem());
    out.write("gem-glow.png", gemGlow());
    out.write("trophy-color.png", trophy());
    // The upper limit matches the number of key colours; a fifth key would repeat one.
    for (int number = 1; number <= 4; ++number) {
        out.write("exitkey-" + std::to_string(number) + ".png", exitKey(number, font));
    }
    out.write("portal.png", portal());
    out.write("portal-glow.png", portalGlow());
}

} // namespace art
