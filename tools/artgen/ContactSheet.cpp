/*
 * Lays out assembled figures in grids and writes each grid as one PNG. Both writers size a canvas
 * from the roster count, paint the background first, then walk the roster in order, turning each
 * index into a column and row. A Puppet built from the figure's parts does the drawing, and the
 * bool returned is the result of the PNG write.
 */
#include "ContactSheet.h"

#include <string>

#include "CharacterRoster.h"
#include "FigureLayout.h"
#include "Palette.h"
#include "Puppet.h"
#include "Shapes.h"

namespace art {

namespace {

constexpr int kColumns = 10;

void paintWorldBackground(const Canvas& canvas, const Rgb& world) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    canvas.fill(world);
    // The game brightens the top of the screen with its gradient.
    shapes::setVerticalGradient(cr, 0, canvas.height(), world.lighter(0.25), world, 1.0, 0.0);
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    cairo_fill(cr);
}

// Centres the inked part of the text on x, with y as the baseline. Subtracting the bearing
// matters: with width 40, bearing 2 and x 100 the pen starts at 78, so ink spans 80 to 120. The
// font must already be set on cr, since the extents depend on it.
void centredText(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - extents.width / 2.0 - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

} // namespace

// Only references are kept, so the roster and font must outlive the sheet.
ContactSheet::ContactSheet(const std::vector<FigureParts>& roster, const FontFace& font)
    : roster_(roster), font_(font) {}

bool ContactSheet::writeRestSheet(const std::string& path) const {
    constexpr double kZoom = 2.0;
    constexpr int kCellW = 200;
    constexpr int kCellH = 360;
    // Rounds up so a partly filled last row still gets space: 50 figures give 5 rows, 51 give 6.
    const int rows = static_cast<int>((roster_.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCellW, rows * kCellH);
    paintWorldBackground(sheet, palette::kWorlds[0]);
    cairo_t* cr = sheet.cr();
    // Names are matched to figures by index alone, so the roster must follow the order of
    // designs() and be no longer.
    const auto& designs = CharacterRoster::designs();
    for (size_t i = 0; i < roster_.size(); ++i) {
        const double cellX = static_cast<double>(i % kColumns) * kCellW;
        const double cellY = static_cast<double>(i / kColumns) * kCellH;
        const double px = cellX + kCellW / 2.0;
        const double py = cellY + 230.0;
        // The collision box, so the figure's fit can be judged.
        const double boxW = FigureLayout::kHitBox.width / 2.0 * kZoom;
        const double boxH = FigureLayout::kHitBox.height * kZoom;
        cairo_rectangle(cr, px - boxW / 2.0, py - boxH / 2.0, boxW, boxH);
        sheet.stroke(palette::kNeonCyan, 1.0, 0.5);
        Puppet(roster_[i]).draw(cr, px, py, kZoom, Pose::idle());
        font_.use(cr, 17.0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        centredText(cr, std::to_string(i) + " " + designs[i].name, px, cellY + kCellH - 14.0);
    }
    return sheet.writePng(path, true);
}

bool ContactSheet::writePoseSheet(const std::string& path) const {
    constexpr int kCellW = 260;
    constexpr int kCellH = 170;
    const Pose poses[4] = {Pose::idle(), Pose::run(), Pose::jump(), Pose::wallHang()};
    const int rows = static_cast<int>((roster_.size() + 4) / 5);
    Canvas sheet(5 * kCellW, rows * kCellH);
    cairo_t* cr = sheet.cr();
    for (int row = 0; row < rows; ++row) {
        cairo_rectangle(cr, 0, row * kCellH, sheet.width(), kCellH);
        // The colours repeat once the rows outnumber them.
        sheet.fill(palette::kWorlds[static_cast<size_t>(row) % palette::kWorlds.size()]);
    }
    for (size_t i = 0; i < roster_.size(); ++i) {
        const double cellX = static_cast<double>(i % 5) * kCellW;
        const double cellY = static_cast<double>(i / 5) * kCellH;
        const Puppet puppet(roster_[i]);
        // The four poses stand 62 apart, at 34, 96, 158 and 220 within the 260-wide cell.
        for (int p = 0; p < 4; ++p) {
            // Game size: one picture pixel per unit, as on a 2272-wide screen.
            puppet.draw(cr, cellX + 34.0 + p * 62.0, cellY + 100.0, 1.0, poses[p], p == 1);
        }
    }
    return sheet.writePng(path, true);
}

} // namespace art
