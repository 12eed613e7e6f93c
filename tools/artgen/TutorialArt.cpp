/*
 * Builds the numbered picture plaques that teach the controls and goals, each with an icon on the
 * left and one or more lines of text on the right. write() holds the table of hints and passes
 * each one to plaque(), which splits the text, measures it to size the canvas, then draws the
 * panel, the icon and the shadowed text in that order. The icon functions draw in absolute plaque
 * coordinates around one shared centre. They use the same cairo context as the text, so state such
 * as a dash pattern has to be cleared before they return.
 */
#include "TutorialArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "Palette.h"
#include "Panel.h"
#include "Shapes.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMinWidth = 640;
// The text column starts here at any plaque width, so icons have to stay to its left. The ground
// lines, for example, end at x = 120 + 90 = 210.
constexpr double kTextX = 248.0;
constexpr int kHeight = 230;
constexpr double kIconX = 120.0;
constexpr double kIconY = kHeight / 2.0;
constexpr double kTextSize = 50.0;

using Icon = std::function<void(const Canvas&)>;

// One plaque's content. The icon is a function that receives the whole plaque canvas, so it must
// keep to the icon area by itself.
struct Hint {
    std::string text; // lines separated by '\n'
    Icon icon;
};

void arrowKey(const Canvas& canvas, double cx, double cy, double angle, double size) {
    cairo_t* cr = canvas.cr();
    shapes::circle(cr, cx, cy, size);
    canvas.fillPreserve(palette::kNeonWhite, 0.18);
    canvas.stroke(palette::kNeonWhite, 4.0);
    // Translation, rotation and line join are confined to this save and restore, so the caller's
    // later drawing is not turned or moved.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // At angle 0 the triangle's tip is at negative x and points left. Positive angles turn
    // clockwise on screen, so pi / 2 points up and pi points right.
    shapes::polygon(cr, {{-size * 0.5, 0}, {size * 0.2, -size * 0.5}, {size * 0.2, size * 0.5}});
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(palette::kNeonWhite, 5.0);
    cairo_restore(cr);
}

// A dotted flight path from (x0, y0) peaking `height` above the start.
void arc(const Canvas& canvas, double x0, double y0, double x1, double height, const Rgb& color) {
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Dashes of 0.5 with round caps and a line width of 7 look like round dots. They repeat every
    // 12.5, which leaves about 5 clear between them.
    const double dashes[2] = {0.5, 12.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    cairo_move_to(cr, x0, y0);
    // The control points are raised to 1.3 times the height because a cubic curve reaches only
    // 0.75 of its control height: 0.75 * 1.3 = 0.975, so a height of 110 peaks at about 107.
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, y0 - height * 1.3, x1 - (x1 - x0) * 0.2, y0 - height * 1.3, x1, y0);
    canvas.stroke(color, 7.0);
    // The dash pattern stays in the cairo context until changed, so without this reset the next
    // strokes would be dotted as well.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

void ground(const Canvas& canvas, double x0, double x1, double y) {
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    canvas.stroke(palette::kNeonWhite, 5.0);
}

void runIcon(const Canvas& canvas) {
    arrowKey(canvas, kIconX - 46, kIconY, 0.0, 38);
    arrowKey(canvas, kIconX + 46, kIconY, kPi, 38);
}

void jumpIcon(const Canvas& canvas) { arrowKey(canvas, kIconX, kIconY, kPi / 2.0, 46); }

// Two hops side by side, a low white one of height 40 and a high yellow one of 110, show what
// holding the button changes. Both start and land 10 above the ground line.
void holdIcon(const Canvas& canvas) {
    ground(canvas, kIconX - 90, kIconX + 90, kIconY + 70);
    arc(canvas, kIconX - 80, kIconY + 60, kIconX - 10, 40, palette::kNeonWhite);
    arc(canvas, kIconX - 10, kIconY + 60, kIconX + 80, 110, palette::kNeonYellow);
}

void airJumpIcon(const Canvas& canvas) {
    ground(canvas, kIconX - 90, kIconX + 90, kIconY + 70);
    arc(canvas, kIconX - 85, kIconY + 60, kIconX - 5, 55, palette::kNeonWhite);
    cairo_t* cr = canvas.cr();
    shapes::twinkle(cr, kIconX - 30, kIconY - 10, 16, 3);
    canvas.fill(palette::kNeonYellow);
    const double dashes[2] = {0.5, 12.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The second jump starts at the centre of the twinkle, so the two positions move together.
    // arc() cannot draw it, because that curve starts and ends at the same height while this one
    // goes from y = 105 down to 175.
    cairo_move_to(cr, kIconX - 30, kIconY - 10);
    cairo_curve_to(cr, kIconX, kIconY - 90, kIconX + 60, kIconY - 80, kIconX + 85, kIconY + 60);
    canvas.stroke(palette::kNeonYellow, 7.0);
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

void wallIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, kIconX + 50, kIconY - 95, 40, 190);
    canvas.fillPreserve(palette::kTileFill, 0.7);
    canvas.stroke(palette::kNeonWhite, 4.0);
    // Slide down the wall, then leap away from it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, kIconX + 38, kIconY - 80);
    cairo_line_to(cr, kIconX + 38, kIconY + 10);
    canvas.stroke(palette::kNeonWhite, 7.0);
    const double dashes[2] = {0.5, 12.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    // The leap starts where the solid slide line ends, which makes them read as one movement. The
    // arrow below points right, into the wall.
    cairo_move_to(cr, kIconX + 38, kIconY + 10);
    cairo_curve_to(cr, kIconX - 10, kIconY - 60, kIconX - 60, kIconY - 50, kIconX - 90, kIconY + 40);
    canvas.stroke(palette::kNeonYellow, 7.0);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    arrowKey(canvas, kIconX + 2, kIconY + 62, kPi, 26);
}

void gemIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Rgb gem = Rgb::hex(0x3ff0ff);
    shapes::polygon(cr, {{kIconX - 78, kIconY - 30}, {kIconX - 42, kIconY - 30}, {kIconX - 24, kIconY - 8},
                         {kIconX - 60, kIconY + 40}, {kIconX - 96, kIconY - 8}});
    canvas.fillPreserve(gem);
    canvas.stroke(palette::kNeonWhite, 4.0);
    const Rgb gold = Rgb::hex(0xffc83a);
    cairo_move_to(cr, kIconX + 16, kIconY - 44);
    cairo_line_to(cr, kIconX + 84, kIconY - 44);
    cairo_curve_to(cr, kIconX + 84, kIconY + 2, kIconX + 66, kIconY + 14, kIconX + 50, kIconY + 16);
    cairo_curve_to(cr, kIconX + 34, kIconY + 14, kIconX + 16, kIconY + 2, kIconX + 16, kIconY - 44);
    cairo_close_path(cr);
    // The cup, stem and foot overlap slightly and share one path, so a single fill joins them
    // without gaps.
    cairo_rectangle(cr, kIconX + 44, kIconY + 14, 12, 18);
    shapes::roundedRect(cr, kIconX + 26, kIconY + 30, 48, 12, 4);
    canvas.fillPreserve(gold);
    canvas.stroke(palette::kNeonWhite, 4.0);
}

void hazardIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    std::vector<shapes::Point> outline;
    for (int i = 0; i < 20; ++i) {
        // Twenty points, 18 degrees apart, start straight up. Even ones lie at radius 78 and odd
        // ones at 50, which gives ten spikes; point 0 is at (120, 37). The division by 10.0 keeps
        // the angle fractional.
        const double a = -kPi / 2.0 + kPi * i / 10.0;
        const double r = (i % 2 == 0) ? 78.0 : 50.0;
        outline.emplace_back(kIconX + r * std::cos(a), kIconY + r * std::sin(a));
    }
    shapes::polygon(cr, outline);
    canvas.fillPreserve(palette::kHazardBody);
    canvas.stroke(palette::kHazardRim.lighter(0.4), 3.0);
    shapes::radialGlow(cr, kIconX, kIconY, 36, palette::kHazardEye, 0.9, 0.5);
    shapes::circle(cr, kIconX - 6, kIconY - 4, 9);
    canvas.fill(palette::kNeonWhite);
}

void keysIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Rgb colors[4] = {Rgb::hex(0xff4d6a), Rgb::hex(0xffd23f), Rgb::hex(0x4cf07a), Rgb::hex(0x4fb4ff)};
    for (int i = 0; i < 4; ++i) {
        const double x = kIconX - 72 + i * 48.0;
        shapes::circle(cr, x, kIconY - 30, 17);
        // The shaft starts at y = 101, just inside the ring that ends at y = 102, so the parts
        // touch. The two teeth hang on its right side.
        cairo_rectangle(cr, x - 5, kIconY - 14, 10, 62);
        cairo_rectangle(cr, x + 5, kIconY + 28, 12, 8);
        cairo_rectangle(cr, x + 5, kIconY + 40, 9, 8);
        canvas.fillPreserve(colors[i]);
        canvas.stroke(palette::kOutline, 2.5);
        // The hole is a darker disc painted over the ring, not a real gap, so the panel does not
        // show through it.
        shapes::circle(cr, x, kIconY - 30, 7);
        canvas.fill(colors[i].darker(0.4));
    }
}

void portalIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Rgb bands[4] = {palette::kNeonViolet, palette::kNeonPink, palette::kNeonCyan, palette::kNeonWhite};
    for (int i = 0; i < 4; ++i) {
        // The largest ellipse comes first and each smaller one leaves a ring of the last in view:
        // 62 by 92, 49 by 72, 36 by 52, then 23 by 32. In reverse order the last would hide the
        // rest.
        shapes::ellipse(cr, kIconX, kIconY, 62 - i * 13.0, 92 - i * 20.0);
        canvas.fill(bands[i], 0.9);
    }
    shapes::ellipse(cr, kIconX, kIconY, 64, 94);
    canvas.stroke(palette::kNeonWhite, 4.0);
}

void clockIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    shapes::roundedRect(cr, kIconX - 14, kIconY - 96, 28, 20, 5);
    canvas.fill(palette::kNeonWhite);
    shapes::circle(cr, kIconX, kIconY + 8, 78);
    canvas.fillPreserve(palette::kNeonWhite, 0.15);
    canvas.stroke(palette::kNeonWhite, 6.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, kIconX, kIconY + 8);
    cairo_line_to(cr, kIconX, kIconY - 48);
    // Returning to the centre starts the second hand as its own line; both hands are then stroked
    // together.
    cairo_move_to(cr, kIconX, kIconY + 8);
    cairo_line_to(cr, kIconX + 38, kIconY + 30);
    canvas.stroke(palette::kNeonYellow, 9.0);
}

// Splits the text at each newline. An empty text gives no rows, and a newline at the very end does
// not add an empty row.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) out.push_back(line);
    return out;
}

// The plaque is as wide as its longest line needs.
int plaqueWidth(const std::vector<std::string>& rows, const FontFace& font) {
    // The real canvas cannot be created before its width is known, so a tiny one serves only for
    // measuring. Its font size has to match the one plaque() draws with.
    Canvas probe(1, 1);
    font.use(probe.cr(), kTextSize);
    double widest = 0.0;
    for (const std::string& row : rows) {
        cairo_text_extents_t extents;
        cairo_text_extents(probe.cr(), row.c_str(), &extents);
        widest = std::max(widest, extents.x_advance);
    }
    // Rounds up so that a fraction of a pixel is not lost, and adds 56 of margin on the right. A
    // widest line of 400 gives 248 + 400 + 56 = 704; one of 300 gives 604 and is raised to 640.
    return std::max(kMinWidth, static_cast<int>(std::ceil(kTextX + widest + 56.0)));
}

Canvas plaque(const Hint& hint, const FontFace& font) {
    const std::vector<std::string> rows = lines(hint.text);
    Canvas canvas(plaqueWidth(rows, font), kHeight);
    panel::neon(canvas, 12, 50, 0.78, 4);
    hint.icon(canvas);
    cairo_t* cr = canvas.cr();
    // The font has to be set before cairo_font_extents below, which reports on the font and size
    // currently selected.
    font.use(cr, kTextSize);
    const double lineHeight = kTextSize * 1.3;
    // Centres the block of rows on the plaque's middle. One row sits at y = 115; two rows, 65
    // apart, sit at 82.5 and 147.5. The row count becomes a double before 1 is subtracted, so zero
    // rows cannot wrap around.
    const double top = kHeight / 2.0 - lineHeight * (static_cast<double>(rows.size()) - 1.0) / 2.0;
    cairo_font_extents_t metrics;
    cairo_font_extents(cr, &metrics);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Centre each line on its row, by the font's ascent and descent.
        const double baseline = top + static_cast<double>(i) * lineHeight + (metrics.ascent - metrics.descent) / 2.0;
        // A dark drop shadow keeps the text readable over any world colour.
        cairo_move_to(cr, kTextX + 4, baseline + 4);
        cairo_text_path(cr, rows[i].c_str());
        canvas.fill(palette::kOutline, 0.9);
        // cairo_text_path moves the current point to the end of the text, so the light copy needs
        // its own start. It is filled second to lie on top of its shadow.
        cairo_move_to(cr, kTextX, baseline);
        cairo_text_path(cr, rows[i].c_str());
        canvas.fill(palette::kNeonWhite);
    }
    return canvas;
}

} // namespace

int TutorialArt::write(AssetWriter& out, const FontFace& font) {
    // The n-th tutorial piece of a map shows "tut<n>.png", so this is the
    // order a first stage teaches in.
    const std::vector<Hint> hints = {
        {"Hold left or right\nto run", runIcon},
        {"Tap jump to jump", jumpIcon},
        {"Hold jump to\njump higher", holdIcon},
        {"Jump again\nin the air", airJumpIcon},
        {"Press toward a wall to slide,\njump to leap off", wallIcon},
        {"Take the gems\nand the trophy", gemIcon},
        {"Red eyes kill\nat a touch", hazardIcon},
        {"Four keys open\nthe exit", keysIcon},
        {"Reach the portal", portalIcon},
        {"Beat the medal time", clockIcon},
    };
    for (size_t i = 0; i < hints.size(); ++i) {
        // The file number is the table position plus one, from tut1.png to tut10.png. Inserting or
        // moving a hint renumbers those after it, and maps that use them would show other
        // pictures.
        out.write("tut" + std::to_string(i + 1) + ".png", plaque(hints[i], font));
    }
    return static_cast<int>(hints.size());
}

} // namespace art
