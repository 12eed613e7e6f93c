#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace stagetools {

// A Cairo picture of a rectangle of map space (y up), with drawing helpers
// that take map coordinates and sizes in picture pixels.
class OverviewCanvas final {
public:
    struct Rgba {
        double r = 0, g = 0, b = 0, a = 1;
    };
    struct Area {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    enum class Shape { Circle, Ring, Diamond, Square, Triangle, Cross, Star };

    OverviewCanvas(Area area, double scale);
    ~OverviewCanvas();
    OverviewCanvas(const OverviewCanvas&) = delete;
    OverviewCanvas& operator=(const OverviewCanvas&) = delete;

    bool ok() const;
    int width() const { return width_; }
    int height() const { return height_; }
    double pixelX(double x) const { return (x - area_.minX) * scale_; }
    double pixelY(double y) const { return (area_.maxY - y) * scale_; }

    // The face of every text; without one, texts are left out.
    void setFont(cairo_font_face_t* face) { font_ = face; }
    void clear(Rgba colour);
    // A rectangle given by its bottom-left corner in map space.
    void fillRect(double x, double y, double w, double h, Rgba colour);
    void strokeRect(double x, double y, double w, double h, Rgba colour, double lineWidth);
    void line(double x1, double y1, double x2, double y2, Rgba colour, double lineWidth, bool dashed = false);
    void circle(double cx, double cy, double radius, Rgba colour, double lineWidth, bool dashed);
    // A marker of `radius` picture pixels centred on a map point.
    void marker(double x, double y, Shape shape, double radius, Rgba colour);
    void text(double x, double y, const std::string& text, double size, Rgba colour);
    // A text placed in picture pixels (captions).
    void textAtPixel(double px, double py, const std::string& text, double size, Rgba colour);
    // Paints the part (sx, sy, sw, sh) of `image` (image pixels, y down) over
    // the map rectangle (x, y, w, h), flipped as a TMX tile's flags say.
    void image(cairo_surface_t* image, int sx, int sy, int sw, int sh, double x, double y, double w, double h,
               std::uint32_t flipFlags, double alpha);

    bool writePng(const std::string& path) const;

private:
    void setColour(Rgba colour) const;
    void shapePath(double px, double py, Shape shape, double r) const;

    Area area_;
    double scale_;
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_font_face_t* font_ = nullptr;
};

} // namespace stagetools
