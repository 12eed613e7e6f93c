#pragma once

#include "Canvas.h"
#include "Rgb.h"

// Fill helpers for the small figure parts: a soft light from the top-left and
// a thin dark outline keep every piece readable on any world colour.
namespace art::ink {

// Fills the current path with gentle shading, then outlines it. The path is consumed.
void shape(const Canvas& canvas, const Rgb& color, double outline = 1.0);
// Fills without an outline (details inside a shape). The path is consumed.
void flat(const Canvas& canvas, const Rgb& color, double alpha = 1.0);
// A stroked line in the outline colour, or another colour.
void line(const Canvas& canvas, double width, double alpha = 0.9);
void line(const Canvas& canvas, const Rgb& color, double width, double alpha = 1.0);

} // namespace art::ink
