#pragma once

#include <cairo.h>

#include <utility>
#include <vector>

#include "Rgb.h"

// Path builders shared by every painter. Each adds to the current path; the
// caller fills or strokes it. Angles are in radians, clockwise on the image.
namespace art::shapes {

using Point = std::pair<double, double>;

void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Corners in the order top-left, top-right, bottom-right, bottom-left.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double tl, double tr, double br,
                 double bl);
// A stadium around the segment (x1, y1)-(x2, y2).
void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double r);
void polygon(cairo_t* cr, const std::vector<Point>& points);
void regularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
void heart(cairo_t* cr, double cx, double cy, double size);
// A zig-zag lightning bolt in a box of the given height, leaning right.
void bolt(cairo_t* cr, double cx, double cy, double height);
// A four-pointed twinkle with concave sides.
void twinkle(cairo_t* cr, double cx, double cy, double r, double waist);

// A radial falloff from `color` at `alpha` in the centre to clear at radius r;
// `core` (0..1) is the share of the radius that stays at full strength.
void radialGlow(cairo_t* cr, double cx, double cy, double r, const Rgb& color, double alpha, double core = 0.0);
// A vertical linear gradient source from `top` to `bottom` between y0 and y1.
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom,
                         double alphaTop = 1.0, double alphaBottom = 1.0);

} // namespace art::shapes
