#include "Canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() { release(); }

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

void Canvas::fill(const Rgb& color, double alpha) const {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, alpha);
    cairo_fill(cr_);
}

void Canvas::fillPreserve(const Rgb& color, double alpha) const {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, alpha);
    cairo_fill_preserve(cr_);
}

void Canvas::stroke(const Rgb& color, double width, double alpha) const {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, alpha);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::strokePreserve(const Rgb& color, double width, double alpha) const {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, alpha);
    cairo_set_line_width(cr_, width);
    cairo_stroke_preserve(cr_);
}

void Canvas::paint(const Canvas& other, double x, double y, double alpha) const {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface(), x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface_);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(radius, true);
        boxBlurPass(radius, false);
    }
    cairo_surface_mark_dirty(surface_);
}

// One running-sum box filter along rows or columns; pixels past the edge count as clear.
void Canvas::boxBlurPass(int radius, bool horizontal) {
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int lines = horizontal ? height_ : width_;
    const int length = horizontal ? width_ : height_;
    const int window = 2 * radius + 1;
    std::vector<std::uint32_t> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> std::uint32_t* {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
        };
        for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = *pixel(i);
        for (int channel = 0; channel < 4; ++channel) {
            const int shift = channel * 8;
            auto value = [&](int i) -> int {
                if (i < 0 || i >= length) return 0;
                return static_cast<int>((line[static_cast<size_t>(i)] >> shift) & 0xff);
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += value(i);
            for (int i = 0; i < length; ++i) {
                std::uint32_t* p = pixel(i);
                const auto averaged = static_cast<std::uint32_t>((sum + window / 2) / window);
                *p = (*p & ~(0xffu << shift)) | (std::min<std::uint32_t>(averaged, 255) << shift);
                sum += value(i + radius + 1) - value(i - radius);
            }
        }
    }
}

void Canvas::scaleAlpha(double factor) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const double channel = ((row[x] >> shift) & 0xff) * factor;
                out |= static_cast<std::uint32_t>(std::clamp(channel + 0.5, 0.0, 255.0)) << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace art
