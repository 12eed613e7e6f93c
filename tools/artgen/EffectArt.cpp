#include "EffectArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "Palette.h"
#include "Shapes.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBurstBallSize = 256;

// The burst pieces are white so the game's tints colour them.
Canvas ring() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    shapes::circle(cr, 64, 64, 50);
    canvas.stroke(palette::kNeonWhite, 10.0, 0.9);
    canvas.blur(4);
    shapes::circle(cr, 64, 64, 50);
    canvas.stroke(palette::kNeonWhite, 4.0, 1.0);
    return canvas;
}

Canvas flash() {
    Canvas canvas(192, 192);
    cairo_t* cr = canvas.cr();
    shapes::radialGlow(cr, 96, 96, 60, palette::kNeonWhite, 0.9, 0.1);
    // Four long rays and four short ones, thin at the tips.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4.0;
        const double length = (i % 2 == 0) ? 94.0 : 52.0;
        const double half = (i % 2 == 0) ? 7.0 : 5.0;
        const double nx = -std::sin(a);
        const double ny = std::cos(a);
        shapes::polygon(cr, {{96 + nx * half, 96 + ny * half},
                             {96 + std::cos(a) * length, 96 + std::sin(a) * length},
                             {96 - nx * half, 96 - ny * half}});
        canvas.fill(palette::kNeonWhite, 0.95);
    }
    return canvas;
}

// The burst ball is drawn large: the effects scale it by 0.02 to 0.25, so a
// 256-pixel ball flies as a 5- to 64-unit blob with a solid core.
Canvas ball(int size) {
    Canvas canvas(size, size);
    const double half = size / 2.0;
    shapes::radialGlow(canvas.cr(), half, half, half - 1, palette::kNeonWhite, 1.0, 0.45);
    return canvas;
}

Canvas softGlow(int size) {
    Canvas canvas(size, size);
    shapes::radialGlow(canvas.cr(), size / 2.0, size / 2.0, size / 2.0 - 1, palette::kNeonWhite, 1.0);
    return canvas;
}

// Bands of colour inside a soft oval: smeared sideways it reads as a rainbow trail.
Canvas rainbow() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const Rgb bands[6] = {Rgb::hex(0xff4b4b), Rgb::hex(0xffa23b), Rgb::hex(0xfff04b),
                          Rgb::hex(0x4bff7a), Rgb::hex(0x4bb8ff), Rgb::hex(0xa46bff)};
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 0, 8 + i * 8.0, 64, 8.0);
        canvas.fill(bands[i]);
    }
    // Keep only a soft oval of the bands.
    Canvas mask(64, 64);
    shapes::radialGlow(mask.cr(), 32, 32, 31, palette::kNeonWhite, 1.0, 0.35);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, mask.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return canvas;
}

// A sparkle: a coloured shape with a white core and a soft halo.
Canvas sparkle(const std::function<void(cairo_t*)>& path, const Rgb& color) {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    shapes::radialGlow(cr, 64, 64, 60, color, 0.45);
    path(cr);
    canvas.fillPreserve(color);
    canvas.stroke(palette::kNeonWhite, 5.0, 0.95);
    return canvas;
}

} // namespace

void EffectArt::write(AssetWriter& out) {
    out.write("explosion-ring.png", ring());
    out.write("explosion-flash.png", flash());
    out.write("explosion-ball.png", ball(kBurstBallSize));
    // The hazards' sparks grow to 0.55 and more of their picture: a small one.
    out.write("spark.png", ball(64));
    out.write("trail-glow.png", softGlow(64));
    out.write("rainbow-glow.png", rainbow());
    writeSparkles(out);
}

void EffectArt::writeSparkles(AssetWriter& out) {
    // Soap bubble for the ocean hero.
    Canvas bubble(128, 128);
    {
        cairo_t* cr = bubble.cr();
        shapes::circle(cr, 64, 64, 46);
        bubble.fillPreserve(Rgb::hex(0x9fe8ff), 0.25);
        bubble.stroke(Rgb::hex(0xbff2ff), 7.0, 0.95);
        cairo_arc(cr, 64, 64, 34, kPi * 1.1, kPi * 1.45);
        bubble.stroke(palette::kNeonWhite, 8.0, 0.95);
        shapes::circle(cr, 84, 44, 6);
        bubble.fill(palette::kNeonWhite);
    }
    out.write("sparkle-bubble.png", bubble);
    out.write("sparkle-scross.png", sparkle([](cairo_t* cr) { shapes::twinkle(cr, 64, 64, 58, 9); },
                                            Rgb::hex(0xfff2a8)));
    out.write("sparkle-ncross.png", sparkle(
                                        [](cairo_t* cr) {
                                            shapes::roundedRect(cr, 50, 18, 28, 92, 6);
                                            shapes::roundedRect(cr, 18, 50, 92, 28, 6);
                                        },
                                        Rgb::hex(0xff3b4e)));
    out.write("sparkle-star.png", sparkle([](cairo_t* cr) { shapes::star(cr, 64, 68, 58, 25, 5, 0.0); },
                                          Rgb::hex(0xffd83b)));
    out.write("sparkle-heart.png", sparkle([](cairo_t* cr) { shapes::heart(cr, 64, 66, 96); },
                                           Rgb::hex(0xff5fa8)));
    Canvas lines(128, 128);
    {
        cairo_t* cr = lines.cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double rows[3][3] = {{34, 20, 108}, {64, 8, 120}, {94, 30, 100}};
        for (const auto& row : rows) {
            cairo_move_to(cr, row[1], row[0]);
            cairo_line_to(cr, row[2], row[0]);
        }
        lines.stroke(Rgb::hex(0x8ff3ff), 18.0, 0.6);
        for (const auto& row : rows) {
            cairo_move_to(cr, row[1], row[0]);
            cairo_line_to(cr, row[2], row[0]);
        }
        lines.stroke(palette::kNeonWhite, 8.0, 1.0);
    }
    out.write("sparkle-lines.png", lines);
}

} // namespace art
