/*
 * Adds the outlines of simple figures to a cairo context's path and prepares two kinds of
 * gradient. Outlines begin with a new sub-path, so no stray line ties a figure to what is already
 * there and a caller can gather several before painting them in one go. The star, regular polygon
 * and bolt work out their corners and pass them to polygon. The glow is the exception: it paints
 * at once and so uses up the current path.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::shapes {

namespace {
constexpr double kPi = std::numbers::pi;
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    cairo_close_path(cr);
}

// The unit circle is drawn under a scaled matrix, and the matrix is restored before the caller
// strokes, so the line keeps an even width. Both radii must be nonzero, as cairo rejects a scale
// by zero.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect(cr, x, y, w, h, r, r, r, r);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double tl, double tr, double br,
                 double bl) {
    // Half the shorter side is the largest radius at which two corners still fit: a 20 by 10 box
    // allows 5.
    const double limit = std::min(w, h) / 2.0;
    tl = std::min(tl, limit);
    tr = std::min(tr, limit);
    br = std::min(br, limit);
    bl = std::min(bl, limit);
    cairo_new_sub_path(cr);
    // cairo_arc draws a straight line from the current point to its start, which gives the sides;
    // closing the path gives the top one. A radius of 0 leaves a square corner.
    cairo_arc(cr, x + w - tr, y + tr, tr, -kPi / 2.0, 0.0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0.0, kPi / 2.0);
    cairo_arc(cr, x + bl, y + h - bl, bl, kPi / 2.0, kPi);
    cairo_arc(cr, x + tl, y + tl, tl, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Two half circles facing along the segment, joined by the lines cairo adds. If both ends
// coincide, atan2 gives 0 and the halves form a full circle.
void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double r) {
    const double angle = std::atan2(y2 - y1, x2 - x1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x2, y2, r, angle - kPi / 2.0, angle + kPi / 2.0);
    cairo_arc(cr, x1, y1, r, angle + kPi / 2.0, angle + 1.5 * kPi);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points.front().first, points.front().second);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
    cairo_close_path(cr);
}

// Rotation 0 puts the first corner to the right of the centre. With no sides the list stays empty
// and polygon adds nothing.
void regularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i) {
        const double a = rotation + 2.0 * kPi * i / sides;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    polygon(cr, points);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // The quarter turn back puts the first outer tip straight up. Five points give ten
        // corners, 36 degrees apart.
        const double a = rotation - kPi / 2.0 + kPi * i / points;
        corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    polygon(cr, corners);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2.0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.35, cy + s * 0.05, cx - s * 1.05, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void bolt(cairo_t* cr, double cx, double cy, double height) {
    const double h = height / 2.0;
    const double w = height * 0.32;
    polygon(cr, {{cx + w * 0.55, cy - h},
                 {cx - w * 0.75, cy + h * 0.12},
                 {cx - w * 0.02, cy + h * 0.12},
                 {cx - w * 0.55, cy + h},
                 {cx + w * 0.75, cy - h * 0.15},
                 {cx + w * 0.02, cy - h * 0.15}});
}

// Both control points of a side coincide. At a waist of r / 2 they lie on the straight line
// between two tips, so the sides curve inward for smaller values.
void twinkle(cairo_t* cr, double cx, double cy, double r, double waist) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + waist, cy - waist, cx + waist, cy - waist, cx + r, cy);
    cairo_curve_to(cr, cx + waist, cy + waist, cx + waist, cy + waist, cx, cy + r);
    cairo_curve_to(cr, cx - waist, cy + waist, cx - waist, cy + waist, cx - r, cy);
    cairo_curve_to(cr, cx - waist, cy - waist, cx - waist, cy - waist, cx, cy - r);
    cairo_close_path(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, const Rgb& color, double alpha, double core) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, r);
    // Stops along a smooth bell, so the edge fades without a visible rim.
    constexpr int kStops = 12;
    for (int i = 0; i <= kStops; ++i) {
        const double t = static_cast<double>(i) / kStops;
        // Within the core u is 0, then it climbs to 1 at the rim; with a core of 0.5, t = 0.75
        // gives u = 0.5. The tiny term avoids dividing by zero when core is 1.
        const double u = std::clamp((t - core) / (1.0 - core + 1e-9), 0.0, 1.0);
        // The bell alone would still be about 0.011 at the rim; the second factor brings it to
        // exactly 0.
        const double strength = std::exp(-4.5 * u * u) * (1.0 - u * u);
        cairo_pattern_add_color_stop_rgba(pattern, t, color.r, color.g, color.b, alpha * strength);
    }
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    // Any path still pending on the context would be filled with the glow too, so start with an
    // empty one.
    circle(cr, cx, cy, r);
    cairo_fill(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alphaTop,
                         double alphaBottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, top.r, top.g, top.b, alphaTop);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottom.r, bottom.g, bottom.b, alphaBottom);
    // The context holds its own reference to the pattern, so ours can be dropped right away. Above
    // y0 and below y1 the end colours carry on.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

} // namespace art::shapes
