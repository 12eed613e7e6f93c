#include "UiArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "Palette.h"
#include "Panel.h"
#include "Shapes.h"
#include "StoredScale.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
// Panels are a deep violet veil with a glowing white rim.
constexpr Rgb kPanel = panel::kFill;

Canvas whitePixel() {
    Canvas canvas(1, 1);
    cairo_rectangle(canvas.cr(), 0, 0, 1, 1);
    canvas.fill(palette::kNeonWhite);
    return canvas;
}

// The run arrow: a bold chevron in a ring, pointing left. The game turns it for
// right and jump and shows it faintly, so it is pure white.
Canvas arrowButton() {
    Canvas canvas(200, 200);
    cairo_t* cr = canvas.cr();
    shapes::circle(cr, 100, 100, 90);
    canvas.fill(palette::kNeonWhite, 0.35);
    shapes::circle(cr, 100, 100, 90);
    canvas.stroke(palette::kNeonWhite, 8.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::polygon(cr, {{52, 100}, {118, 50}, {118, 150}});
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(palette::kNeonWhite, 14.0);
    return canvas;
}

Canvas exitButton() {
    Canvas canvas(100, 100);
    cairo_t* cr = canvas.cr();
    shapes::roundedRect(cr, 6, 6, 88, 88, 22);
    canvas.fillPreserve(kPanel, 0.6);
    canvas.stroke(palette::kNeonWhite, 6.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 33, 33);
    cairo_line_to(cr, 67, 67);
    cairo_move_to(cr, 67, 33);
    cairo_line_to(cr, 33, 67);
    canvas.stroke(palette::kNeonWhite, 10.0);
    return canvas;
}

Canvas stageBlock() {
    Canvas canvas(300, 300);
    panel::neon(canvas, 10, 40, 0.72, 5);
    return canvas;
}

// Badges are white with grey inner lines: the game tints them by kind.
Canvas badge(const std::function<void(const Canvas&)>& drawIcon) {
    Canvas canvas(64, 64);
    drawIcon(canvas);
    return canvas;
}

void clearIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    shapes::circle(cr, 32, 32, 28);
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(Rgb::hex(0x8a8a9a), 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 18, 33);
    cairo_line_to(cr, 28, 43);
    cairo_line_to(cr, 46, 22);
    canvas.stroke(Rgb::hex(0x3a3a48), 7.0);
}

void gemIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::polygon(cr, {{18, 8}, {46, 8}, {60, 24}, {32, 58}, {4, 24}});
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(Rgb::hex(0x8a8a9a), 2.5);
    cairo_move_to(cr, 4, 24);
    cairo_line_to(cr, 60, 24);
    cairo_move_to(cr, 18, 8);
    cairo_line_to(cr, 24, 24);
    cairo_line_to(cr, 32, 58);
    cairo_line_to(cr, 40, 24);
    cairo_line_to(cr, 46, 8);
    canvas.stroke(Rgb::hex(0x9a9aaa), 2.0);
}

void trophyIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    for (int side = -1; side <= 1; side += 2) {
        shapes::circle(cr, 32 + side * 19, 20, 7);
        canvas.stroke(palette::kNeonWhite, 4.0);
    }
    cairo_move_to(cr, 13, 6);
    cairo_line_to(cr, 51, 6);
    cairo_curve_to(cr, 51, 28, 44, 38, 32, 40);
    cairo_curve_to(cr, 20, 38, 13, 28, 13, 6);
    cairo_close_path(cr);
    cairo_rectangle(cr, 28, 39, 8, 10);
    shapes::roundedRect(cr, 16, 48, 32, 10, 3);
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(Rgb::hex(0x8a8a9a), 2.0);
    shapes::star(cr, 32, 20, 8, 3.4, 5, 0.0);
    canvas.fill(Rgb::hex(0xa8a8b8));
}

void timeIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    shapes::roundedRect(cr, 27, 2, 10, 8, 2);
    canvas.fill(palette::kNeonWhite);
    shapes::circle(cr, 32, 36, 25);
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(Rgb::hex(0x8a8a9a), 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 32, 36);
    cairo_line_to(cr, 32, 20);
    cairo_move_to(cr, 32, 36);
    cairo_line_to(cr, 43, 42);
    canvas.stroke(Rgb::hex(0x3a3a48), 5.0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0;
        cairo_move_to(cr, 32 + 19 * std::cos(a), 36 + 19 * std::sin(a));
        cairo_line_to(cr, 32 + 22 * std::cos(a), 36 + 22 * std::sin(a));
    }
    canvas.stroke(Rgb::hex(0x6a6a7a), 2.0);
}

// The frame in the middle of the character row: corner brackets round a soft outline.
Canvas charSelector() {
    Canvas canvas(150, 200);
    cairo_t* cr = canvas.cr();
    shapes::roundedRect(cr, 8, 8, 134, 184, 22);
    canvas.stroke(palette::kNeonYellow, 8.0, 0.7);
    canvas.blur(4);
    shapes::roundedRect(cr, 8, 8, 134, 184, 22);
    canvas.stroke(palette::kNeonWhite, 2.5, 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double corners[4][2] = {{8, 8}, {142, 8}, {142, 192}, {8, 192}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0];
        const double y = corners[i][1];
        const double dx = (i == 0 || i == 3) ? 1.0 : -1.0;
        const double dy = (i < 2) ? 1.0 : -1.0;
        cairo_move_to(cr, x, y + dy * 36);
        cairo_line_to(cr, x, y + dy * 12);
        cairo_curve_to(cr, x, y, x, y, x + dx * 12, y);
        cairo_line_to(cr, x + dx * 36, y);
    }
    canvas.stroke(palette::kNeonYellow, 7.0);
    return canvas;
}

Canvas roundButton(const Rgb& color, bool check) {
    Canvas canvas(260, 260);
    cairo_t* cr = canvas.cr();
    shapes::circle(cr, 130, 130, 112);
    canvas.fill(color, 0.8);
    canvas.blur(8);
    shapes::circle(cr, 130, 130, 110);
    shapes::setVerticalGradient(cr, 20, 240, color.lighter(0.3), color.darker(0.2));
    cairo_fill_preserve(cr);
    canvas.stroke(palette::kNeonWhite, 9.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (check) {
        cairo_move_to(cr, 76, 134);
        cairo_line_to(cr, 114, 172);
        cairo_line_to(cr, 184, 92);
    } else {
        cairo_move_to(cr, 88, 88);
        cairo_line_to(cr, 172, 172);
        cairo_move_to(cr, 172, 88);
        cairo_line_to(cr, 88, 172);
    }
    canvas.stroke(palette::kNeonWhite, 26.0);
    return canvas;
}

// The full-screen frame: a thin dark rim with a neon inner line, inside which
// the menus' bottom buttons and titles sit (they keep 50 units from the
// edge). At scale 1.2 it lies wholly outside the screen, which is how a stage
// "opens". Stored at half size each way and drawn stretched: at the window
// sizes the game runs in (a 2272-wide design shown about 1280 wide) the
// lines look the same, for a quarter of the pixels to decode and hold.
Canvas screenBorder() {
    constexpr int kWidth = 2272;
    constexpr int kHeight = 1280;
    constexpr int kStoredScale = kBorderStoredScale;
    constexpr double kThickness = 18.0;
    Canvas canvas(kWidth / kStoredScale, kHeight / kStoredScale);
    canvas.setDrawnScale(kStoredScale);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, 1.0 / kStoredScale, 1.0 / kStoredScale);
    const double iw = kWidth - 2 * kThickness;
    const double ih = kHeight - 2 * kThickness;
    constexpr double kRadius = 36.0;
    shapes::roundedRect(cr, kThickness, kThickness, iw, ih, kRadius);
    canvas.stroke(palette::kNeonViolet, 10.0, 0.7);
    canvas.blur((5 + kStoredScale / 2) / kStoredScale);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    shapes::roundedRect(cr, kThickness, kThickness, iw, ih, kRadius);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    canvas.fill(Rgb::hex(0x0a0614), 0.96);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shapes::roundedRect(cr, kThickness, kThickness, iw, ih, kRadius);
    canvas.stroke(palette::kNeonWhite, 4.0, 0.9);
    return canvas;
}

// A padlock for locked stage blocks: white (the game tints it) with the dark
// outline every picture has, so it reads on the grey block.
Canvas padlock() {
    Canvas canvas(112, 128);
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 56, 54, 26, kPi, 2 * kPi);
    cairo_line_to(cr, 82, 62);
    cairo_move_to(cr, 30, 62);
    cairo_line_to(cr, 30, 54);
    canvas.stroke(palette::kOutline, 22.0, palette::kOutlineAlpha);
    cairo_arc(cr, 56, 54, 26, kPi, 2 * kPi);
    cairo_line_to(cr, 82, 62);
    cairo_move_to(cr, 30, 62);
    cairo_line_to(cr, 30, 54);
    canvas.stroke(palette::kNeonWhite, 11.0);
    shapes::roundedRect(cr, 14, 58, 84, 62, 12);
    canvas.fillPreserve(palette::kNeonWhite);
    canvas.stroke(palette::kOutline, 6.0, palette::kOutlineAlpha);
    shapes::circle(cr, 56, 82, 8);
    canvas.fill(palette::kOutline, palette::kOutlineAlpha);
    shapes::polygon(cr, {{51, 84}, {61, 84}, {64, 104}, {48, 104}});
    canvas.fill(palette::kOutline, palette::kOutlineAlpha);
    return canvas;
}

// The soft dark plate behind the stage's HUD texts: readable over any
// hazard, glow or tile that passes beneath, with no hard edge of its own.
Canvas hudPlate() {
    Canvas canvas(512, 192);
    shapes::roundedRect(canvas.cr(), 28, 28, 456, 136, 56);
    canvas.fill(Rgb::hex(0x05030b), 0.72);
    canvas.blur(12);
    return canvas;
}

} // namespace

void UiArt::write(AssetWriter& out) {
    out.write("whitepixel.png", whitePixel());
    out.write("btnLeft.png", arrowButton());
    out.write("btnExit.png", exitButton());
    out.write("stage-select-block.png", stageBlock());
    out.write("stage-select-badge-clear.png", badge(clearIcon));
    out.write("stage-select-badge-gem.png", badge(gemIcon));
    out.write("stage-select-badge-trophy.png", badge(trophyIcon));
    out.write("stage-select-badge-time.png", badge(timeIcon));
    out.write("char-selector.png", charSelector());
    Canvas message(1200, 150);
    panel::neon(message, 8, 60, 0.85, 4);
    out.write("small-message-bg.png", message);
    Canvas popup(1500, 1100);
    // Opaque, so it reads over anything; the box also dims the screen.
    panel::neon(popup, 14, 70, 1.0, 6);
    out.write("pop-bg.png", popup);
    out.write("btn-ok.png", roundButton(Rgb::hex(0x2fbf5a), true));
    out.write("btn-cancel.png", roundButton(Rgb::hex(0xe0344a), false));
    out.write("stage-select-border.png", screenBorder());
    out.write("hud-plate.png", hudPlate());
    out.write("padlock.png", padlock());
}

} // namespace art
