/*
 * Draws the hazard pictures from fixed coordinates and writes them as separate images. The bodies
 * share one look: a shape is put on the Cairo path, darkBody() fills and outlines it, and socket()
 * adds the dark hole for an eye. Later shapes cover earlier ones, so spines and teeth are painted
 * before the shell or plate that overlaps their feet. Eyes and glow are images of their own, apart
 * from the bodies.
 */
#include "HazardArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Palette.h"
#include "Shapes.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

// The dark hazard body: a near-black fill, a violet rim light from the top-left
// and a darker socket where the red eye sits.
void darkBody(const Canvas& canvas) {
    // Works on the current path, so the caller must build a shape first. The gradient runs across
    // the corners of that shape's own bounds, so a small spine gets the full range from rim light
    // to shadow, just as a large shell does. The fill keeps the path for the outline stroke.
    cairo_t* cr = canvas.cr();
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* light = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb top = palette::kHazardRim;
    const Rgb body = palette::kHazardBody;
    cairo_pattern_add_color_stop_rgb(light, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(light, 0.45, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(light, 1.0, body.r * 0.6, body.g * 0.6, body.b * 0.6);
    cairo_set_source(cr, light);
    cairo_pattern_destroy(light);
    cairo_fill_preserve(cr);
    canvas.stroke(palette::kHazardRim.lighter(0.35), 2.0, 0.9);
}

// Radius 23, or 22 on the rover, leaves room for the red eye, whose glow has a radius of 21.5.
void socket(const Canvas& canvas, double cx, double cy, double r) {
    cairo_t* cr = canvas.cr();
    shapes::circle(cr, cx, cy, r);
    canvas.fillPreserve(Rgb::hex(0x07050c));
    canvas.stroke(palette::kHazardRim, 1.5, 0.9);
}

Canvas spikeBody() {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.cr();
    constexpr int kSpikes = 12;
    std::vector<shapes::Point> outline;
    for (int i = 0; i < kSpikes * 2; ++i) {
        // Starts straight up and steps by 15 degrees, alternating tip and valley. Point 0 is at
        // (60, 3), and point 1, at radius 36, is near (69.3, 25.2). The tips stay 3 inside the
        // image, which leaves room for the outline.
        const double a = -kPi / 2.0 + kPi * i / kSpikes;
        const double r = (i % 2 == 0) ? 57.0 : 36.0;
        outline.emplace_back(60 + r * std::cos(a), 60 + r * std::sin(a));
    }
    shapes::polygon(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    darkBody(canvas);
    // The hub's radius of 34 stays just inside the valleys at 36, so the spikes keep their full
    // shape.
    shapes::circle(cr, 60, 60, 34);
    darkBody(canvas);
    socket(canvas, 60, 60, 23);
    return canvas;
}

Canvas redEye() {
    Canvas canvas(44, 44);
    cairo_t* cr = canvas.cr();
    shapes::radialGlow(cr, 22, 22, 21.5, palette::kHazardEye, 0.8, 0.55);
    // The inner circle is off centre, up and to the left, which puts the highlight on the same
    // side as the rim light of the bodies.
    cairo_pattern_t* iris = cairo_pattern_create_radial(19, 19, 1, 22, 22, 15);
    cairo_pattern_add_color_stop_rgb(iris, 0.0, 1.0, 0.72, 0.62);
    cairo_pattern_add_color_stop_rgb(iris, 0.55, 1.0, 0.24, 0.28);
    cairo_pattern_add_color_stop_rgb(iris, 1.0, 0.75, 0.05, 0.12);
    cairo_set_source(cr, iris);
    cairo_pattern_destroy(iris);
    shapes::circle(cr, 22, 22, 15);
    cairo_fill(cr);
    return canvas;
}

Canvas whiteEye() {
    Canvas canvas(20, 20);
    cairo_t* cr = canvas.cr();
    shapes::radialGlow(cr, 10, 10, 9.8, palette::kNeonWhite, 0.6, 0.5);
    shapes::circle(cr, 10, 10, 6.0);
    canvas.fill(palette::kNeonWhite);
    return canvas;
}

Canvas glow() {
    Canvas canvas(128, 128);
    shapes::radialGlow(canvas.cr(), 64, 64, 63, Rgb::hex(0xff3a48), 0.8);
    return canvas;
}

Canvas roverBody() {
    Canvas canvas(100, 84);
    cairo_t* cr = canvas.cr();
    // Three spines along the back of the shell.
    for (int i = 0; i < 3; ++i) {
        // The spines stand at x = 30, 50 and 70. The middle one peaks at y = 2, the others at 7,
        // and the tips lean 2 to the right, away from the head end.
        const double x = 30 + i * 20.0;
        shapes::polygon(cr, {{x - 8, 22}, {x + 2, 2 + (i == 1 ? 0 : 5)}, {x + 8, 22}});
        darkBody(canvas);
    }
    // A domed shell over a flat skirt; the head end is on the left.
    cairo_move_to(cr, 4, 66);
    cairo_curve_to(cr, 2, 26, 30, 12, 54, 13);
    cairo_curve_to(cr, 82, 14, 98, 34, 96, 66);
    cairo_curve_to(cr, 96, 74, 90, 78, 82, 78);
    cairo_line_to(cr, 16, 78);
    cairo_curve_to(cr, 8, 78, 4, 74, 4, 66);
    cairo_close_path(cr);
    darkBody(canvas);
    cairo_move_to(cr, 10, 64);
    cairo_line_to(cr, 90, 64);
    canvas.stroke(palette::kHazardRim, 2.0, 0.9);
    socket(canvas, 50, 42, 22);
    return canvas;
}

Canvas roverLeg() {
    Canvas canvas(14, 56);
    cairo_t* cr = canvas.cr();
    shapes::capsule(cr, 7, 6, 7, 46, 5.0);
    darkBody(canvas);
    shapes::roundedRect(cr, 1, 46, 12, 9, 3);
    darkBody(canvas);
    // Both joint lines are collected first and drawn by the one stroke after the loop.
    for (double y : {18.0, 32.0}) {
        cairo_move_to(cr, 3, y);
        cairo_line_to(cr, 11, y);
    }
    canvas.stroke(palette::kHazardRim, 1.2, 0.9);
    return canvas;
}

Canvas spinnerBody() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    // A saw: hooked teeth around a disc, so the turning shows.
    constexpr int kTeeth = 14;
    std::vector<shapes::Point> outline;
    for (int i = 0; i < kTeeth; ++i) {
        // Teeth are about 0.449 rad apart. The tip, at radius 62, comes 0.12 after the tooth's
        // start, and the back falls until 0.314, so one side is steep and the other long. That
        // makes the hook. The rest of the step is the gap before the next tooth.
        const double a = 2.0 * kPi * i / kTeeth;
        const double b = a + 2.0 * kPi / kTeeth * 0.7;
        outline.emplace_back(64 + 48 * std::cos(a), 64 + 48 * std::sin(a));
        outline.emplace_back(64 + 62 * std::cos(a + 0.12), 64 + 62 * std::sin(a + 0.12));
        outline.emplace_back(64 + 47 * std::cos(b), 64 + 47 * std::sin(b));
    }
    shapes::polygon(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    darkBody(canvas);
    shapes::circle(cr, 64, 64, 40);
    canvas.stroke(palette::kHazardRim, 2.0, 0.9);
    // The holes cover radii 28 to 36, between the socket at 23 and the ring at 40.
    for (int i = 0; i < 5; ++i) {
        const double a = 2.0 * kPi * i / 5.0;
        shapes::circle(cr, 64 + 32 * std::cos(a), 64 + 32 * std::sin(a), 4.0);
        canvas.fill(Rgb::hex(0x07050c));
    }
    socket(canvas, 64, 64, 23);
    return canvas;
}

Canvas stomperBody() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    // Teeth above and below: it crushes both ways.
    for (int i = 0; i < 5; ++i) {
        // Teeth are centred at x = 16, 40, 64, 88 and 112. Their bases at y = 20 and 108 reach 4
        // under the plate, which spans 16 to 112 and is painted afterwards.
        const double x = 16 + i * 24.0;
        shapes::polygon(cr, {{x - 10, 20}, {x, 2}, {x + 10, 20}});
        darkBody(canvas);
        shapes::polygon(cr, {{x - 10, 108}, {x, 126}, {x + 10, 108}});
        darkBody(canvas);
    }
    shapes::roundedRect(cr, 6, 16, 116, 96, 14);
    darkBody(canvas);
    shapes::roundedRect(cr, 16, 26, 96, 76, 8);
    canvas.stroke(palette::kHazardRim, 1.5, 0.8);
    for (double x : {18.0, 110.0}) {
        for (double y : {28.0, 100.0}) {
            shapes::circle(cr, x, y, 3.0);
            canvas.fill(palette::kHazardRim.lighter(0.3));
        }
    }
    socket(canvas, 64, 64, 23);
    return canvas;
}

} // namespace

void HazardArt::write(AssetWriter& out) {
    out.write("spike-body.png", spikeBody());
    out.write("spike-eye-red.png", redEye());
    out.write("spike-eye.png", whiteEye());
    out.write("spike-glow.png", glow());
    out.write("rover-body.png", roverBody());
    out.write("rover-leg.png", roverLeg());
    out.write("spinner-body.png", spinnerBody());
    out.write("stomper-body.png", stomperBody());
}

} // namespace art
