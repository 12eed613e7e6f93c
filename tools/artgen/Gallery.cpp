/*
 * Lays the named pictures out on one sheet, six to a row, with a coloured cell, the picture scaled
 * to fit, and its file name below. A picture that cannot be loaded leaves its cell with colour and
 * label alone. The result of write() is that of saving the sheet, not of loading the pictures.
 */
#include "Gallery.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "Canvas.h"
#include "Palette.h"

namespace art {

namespace {
constexpr int kColumns = 6;
constexpr int kCell = 300;
constexpr int kLabel = 28;
} // namespace

// The font is kept by reference and must outlive the gallery.
Gallery::Gallery(std::string assetFolder, const FontFace& font) : folder_(std::move(assetFolder)), font_(font) {}

bool Gallery::write(const std::vector<std::string>& names, const std::string& path) const {
    // Rounds up: 13 names give (13 + 5) / 6 = 3 rows.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    for (size_t i = 0; i < names.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCell;
        const double y = static_cast<double>(i / kColumns) * (kCell + kLabel);
        cairo_rectangle(cr, x + 2, y + 2, kCell - 4, kCell + kLabel - 4);
        sheet.fill(palette::kWorlds[i % palette::kWorlds.size()]);
        const std::string file = (std::filesystem::path(folder_) / names[i]).string();
        cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            // A 44 x 46 picture hits the 3x limit and shows at 132 x 138; a 560 x 560 one is
            // halved to 280.
            const double w = cairo_image_surface_get_width(image);
            const double h = cairo_image_surface_get_height(image);
            // Small pictures are enlarged (up to 3x) to be seen; big ones fit the cell.
            const double scale = std::min(3.0, (kCell - 20) / std::max(w, h));
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - w * scale) / 2.0, y + (kCell - h * scale) / 2.0);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, image, 0, 0);
            // Set after the source, since the filter belongs to that pattern. Smoothing would fade
            // so thin a picture.
            if (w <= 2 || h <= 2) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(image);
        font_.use(cr, 18.0);
        cairo_move_to(cr, x + 10, y + kCell + kLabel - 10);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_show_text(cr, names[i].c_str());
    }
    return sheet.writePng(path, true);
}

} // namespace art
