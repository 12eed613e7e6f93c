#pragma once

#include <cairo.h>

#include <string>

#include "Rgb.h"

namespace art {

// A transparent ARGB image with its Cairo context. Cairo's axes: origin at the
// top-left, y down, one unit per pixel.
class Canvas final {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Fill / stroke the current path with a colour; the path is consumed.
    void fill(const Rgb& color, double alpha = 1.0) const;
    void fillPreserve(const Rgb& color, double alpha = 1.0) const;
    void stroke(const Rgb& color, double width, double alpha = 1.0) const;
    void strokePreserve(const Rgb& color, double width, double alpha = 1.0) const;

    // Draws `other` with its top-left corner at (x, y).
    void paint(const Canvas& other, double x, double y, double alpha = 1.0) const;
    // Soft-focus the whole image (three box passes, close to a Gaussian).
    void blur(int radius);
    // Multiplies every pixel's alpha (and colour, the data being premultiplied).
    void scaleAlpha(double factor);

    // PNG with straight alpha and no time stamp, so equal pictures give equal
    // files; `fast` trades file size for speed (review pictures).
    bool writePng(const std::string& path, bool fast = false) const;
    // A picture stored smaller than the game draws it: each pixel covers
    // scale x scale design units (written into the PNG for the game).
    void setDrawnScale(int scale) { drawnScale_ = scale; }
    int drawnScale() const { return drawnScale_; }

private:
    void release();
    void boxBlurPass(int radius, bool horizontal);

    int width_ = 0;
    int height_ = 0;
    int drawnScale_ = 1;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace art
