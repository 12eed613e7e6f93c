/*
 * Owns a Cairo image surface with its drawing context, and offers path painting, compositing and
 * filters that work on the raw pixels. Vector calls go through the context, while blur and
 * scaleAlpha edit the surface memory directly and so flush Cairo first and mark the surface dirty
 * afterwards. Moving a canvas hands over both handles, and release copes with the nulls left
 * behind.
 */
#include "Canvas.h"

#include "PngWriter.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace art {

// The context is created from surface_, so surface_ must stay declared before cr_ in the class:
// members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() { release(); }

// The source keeps its width and height but has null handles, so it may be destroyed or assigned
// to, not drawn on.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), drawnScale_(other.drawnScale_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this test a self-move would release the very surface it is about to take.
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        drawnScale_ = other.drawnScale_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

// Clears the handles after destroying them, so a second call does nothing.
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

// Keeps the path in the context so that, for example, an outline can follow on the same shape. The
// path stays until a later call consumes or clears it.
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

// The save and restore bring back the previous source, so later drawing doesn't go on using
// `other` as its paint.
void Canvas::paint(const Canvas& other, double x, double y, double alpha) const {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface(), x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

// A radius of zero or less leaves the image unchanged. Pixels near the border fade, because the
// clear area outside is averaged in.
void Canvas::blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface_);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(radius, true);
        boxBlurPass(radius, false);
    }
    cairo_surface_mark_dirty(surface_);
}

// One running-sum box filter along rows or columns, all four channels at once;
// pixels past the edge count as clear.
void Canvas::boxBlurPass(int radius, bool horizontal) {
    // The stride may be larger than four bytes times the width, so rows are stepped by it and not
    // by the width.
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int lines = horizontal ? height_ : width_;
    const int length = horizontal ? width_ : height_;
    const int step = horizontal ? 4 : stride;
    // With radius 1 the window is 3, and a lone 255 between clear pixels becomes (255 + 1) / 3 =
    // 85 in three neighbouring pixels. Adding window / 2 rounds to nearest.
    const int window = 2 * radius + 1;
    // The line with `radius` clear pixels on both sides, so the sums need no edge tests.
    std::vector<int> padded(static_cast<size_t>(length + 2 * radius + 1) * 4, 0);
    // Each line is copied out first because results overwrite the image while the sum still needs
    // old values. The clear margins of the buffer are never written, so it can be reused for the
    // next line.
    for (int l = 0; l < lines; ++l) {
        unsigned char* first = horizontal ? data + l * stride : data + l * 4;
        for (int i = 0; i < length; ++i) {
            const unsigned char* p = first + i * step;
            for (int c = 0; c < 4; ++c) padded[static_cast<size_t>(i + radius) * 4 + c] = p[c];
        }
        int sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < window; ++i) {
            for (int c = 0; c < 4; ++c) sum[c] += padded[static_cast<size_t>(i) * 4 + c];
        }
        for (int i = 0; i < length; ++i) {
            unsigned char* p = first + i * step;
            for (int c = 0; c < 4; ++c) {
                p[c] = static_cast<unsigned char>(std::min(255, (sum[c] + window / 2) / window));
                // Slides the window one pixel on: the entering value is added, the leaving one
                // subtracted. At the last pixel this reads index length + 2 * radius, which is why
                // the buffer has one extra slot.
                sum[c] += padded[static_cast<size_t>(i + window) * 4 + c] - padded[static_cast<size_t>(i) * 4 + c];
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
            // All four bytes are scaled alike, so their order doesn't matter. At factor 0.5 a
            // channel of 101 gives 50.5, then 51 after rounding; at factor 2 a channel of 200 is
            // held at 255. Once a channel is clamped, the colour's proportion to alpha can change.
            for (int shift = 0; shift < 32; shift += 8) {
                const double channel = ((row[x] >> shift) & 0xff) * factor;
                out |= static_cast<std::uint32_t>(std::clamp(channel + 0.5, 0.0, 255.0)) << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

bool Canvas::writePng(const std::string& path, bool fast) const {
    // drawnScale_ goes along with the pixels, so setDrawnScale must be called before this to have
    // an effect on the file.
    return PngWriter::write(surface_, path, fast ? PngWriter::Effort::Fast : PngWriter::Effort::Small, drawnScale_);
}

} // namespace art
