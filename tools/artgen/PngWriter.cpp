/*
 * Turns a Cairo image surface into a PNG file, converting one row at a time. write() checks the
 * surface, opens the file and sets up libpng, then writes header, rows and trailer in the order
 * libpng demands. It returns false when the surface has no pixels, the file can't be opened or
 * libpng reports an error.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace art {

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Cairo keeps premultiplied ARGB in native words; PNG wants straight RGBA bytes.
void unpremultiplyRow(const std::uint32_t* in, int width, std::vector<unsigned char>& out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x];
        const unsigned a = p >> 24;
        unsigned char* o = &out[static_cast<size_t>(x) * 4];
        // Avoids dividing by zero below; a fully transparent pixel has no colour to recover.
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        const unsigned channels[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
        for (int c = 0; c < 3; ++c) {
            // Adding half the alpha rounds to nearest: channel 64 at alpha 128 gives 16384 / 128 =
            // 128. A channel above its alpha would pass 255, hence the clamp.
            const unsigned value = (channels[c] * 255 + a / 2) / a;
            o[c] = static_cast<unsigned char>(value > 255 ? 255 : value);
        }
        o[3] = static_cast<unsigned char>(a);
    }
}

} // namespace

bool PngWriter::write(cairo_surface_t* surface, const std::string& path, Effort effort, int drawnScale) {
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0) return false;

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also covers a failed first allocation, as libpng accepts a null struct here.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    // libpng reports errors by jumping back here; nothing below owns memory
    // that the jump would skip, so it is safe with C++ objects around.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    if (effort == Effort::Fast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_SUB);
    } else {
        png_set_compression_level(png, 6);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::string scaleText = std::to_string(drawnScale);
    png_text scaleChunk{};
    scaleChunk.compression = PNG_TEXT_COMPRESSION_NONE;
    scaleChunk.key = const_cast<char*>("Scale");
    scaleChunk.text = scaleText.data();
    scaleChunk.text_length = scaleText.size();
    // Must come before png_write_info, which writes the chunk out. At scale 1 the file carries no
    // such text.
    if (drawnScale > 1) png_set_text(png, info, &scaleChunk, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, since Cairo may pad them beyond width * 4 bytes.
        unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(data + y * stride), width, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace art
