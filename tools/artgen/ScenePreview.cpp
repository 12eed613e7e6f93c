/*
 * Composes mock screens on a ScreenCanvas and writes each as a PNG. Every write method makes its
 * own canvas, paints the backdrop first and works from back to front, since later pictures cover
 * earlier ones and MultiplyAdd only brightens what is already there. StageDrawer turns the
 * character map into tiles cut from one sheet and converts cell positions to design units.
 * Positions have y up from the bottom, except where code draws straight through Cairo and converts
 * with kH - y. Scores, counts and times are fixed text, not computed.
 */
#include "ScenePreview.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Palette.h"
#include "Puppet.h"
#include "ScreenCanvas.h"
#include "StoredScale.h"
#include "TileSet.h"

namespace art {

namespace {

constexpr double kW = ScreenCanvas::kWidth;
constexpr double kH = ScreenCanvas::kHeight;
constexpr double kCx = kW / 2.0;
constexpr double kCy = kH / 2.0;
constexpr double kTile = TileSet::kTileSize;

// A small fixed-seed generator: the mock-ups come out the same every run.
class Scatter {
public:
    // Returns 0 to range - 1; range must be above zero. The state wraps modulo 2^64, and the
    // result uses its upper bits because the low bits of such a generator repeat after short
    // periods.
    int next(int range) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(range));
    }

private:
    // Each new Scatter starts here, so separate instances give the same sequence.
    std::uint64_t state_ = 0x5eed;
};

using Sprite = ScreenCanvas::Sprite;

Sprite at(double x, double y, double scale = 1.0) {
    Sprite s;
    s.x = x;
    s.y = y;
    s.scaleX = s.scaleY = scale;
    return s;
}

Sprite blended(Sprite s, Blend blend, double opacity) {
    s.blend = blend;
    s.opacity = opacity;
    return s;
}

void backdrop(ScreenCanvas& screen, const Rgb& world, bool stage) {
    // The fill has to come first: MultiplyAdd multiplies by the colour below and adds nothing on
    // black.
    screen.fill(world);
    Sprite gradient = blended(at(kCx, kCy), Blend::MultiplyAdd, 1.0);
    gradient.scaleX = kW;
    screen.sprite("bg-gradient.png", gradient);
    Scatter scatter;
    const int farCount = stage ? 10 : 16;
    const int nearCount = stage ? 25 : 32;
    const Blend shapeBlend = stage ? Blend::MultiplyAdd : Blend::Normal;
    for (int i = 0; i < farCount; ++i) {
        // Centres spread over three screens each way, x from -2272 to 4543 and y from -1280 to
        // 2559, so about one in nine lands on the picture and large shapes can reach in from
        // outside.
        const double x = -kW + scatter.next(static_cast<int>(3 * kW));
        const double y = -kH + scatter.next(static_cast<int>(3 * kH));
        screen.sprite("bg-1a.png", blended(at(x, y, 8.0), shapeBlend, 1.0));
    }
    for (int i = 0; i < nearCount; ++i) {
        const double x = -kW + scatter.next(static_cast<int>(3 * kW));
        const double y = -kH + scatter.next(static_cast<int>(3 * kH));
        screen.sprite("bg-1b.png", blended(at(x, y, stage ? 3.0 : 2.5), shapeBlend, 1.0));
    }
}

// Pictures stored small are drawn stretched, as the game draws them.
Sprite stretched(Sprite how, int storedScale) {
    how.scaleX *= storedScale;
    how.scaleY *= storedScale;
    return how;
}

// Covers whatever has been drawn so far, so callers add the HUD, labels and other pieces meant to
// stay on top afterwards.
void overlay(ScreenCanvas& screen, double opacity) {
    screen.sprite("overlay.png", stretched(blended(at(kCx, kCy), Blend::Normal, opacity), kOverlayStoredScale));
}

// The map of the mock stage, top row first: '#' floors, 'W' walls, '.' air.
const std::vector<std::string> kMap = {
    "W.................W", "W.................W", "W.........###.....W", "W.................W",
    "W....##......WWW..W", "W.............W....", "##............W....", "###.....####..W....",
    "######..###########", "###################",
};

// Cells outside the map count as air, so solid tiles on its border get open edges there. The
// column test uses the first row's length, so all rows must be equally long.
bool solid(int col, int row) {
    if (row < 0 || row >= static_cast<int>(kMap.size())) return false;
    if (col < 0 || col >= static_cast<int>(kMap[0].size())) return false;
    return kMap[static_cast<size_t>(row)][static_cast<size_t>(col)] != '.';
}

// Which tile a solid cell gets: its family plus the mask of its open sides.
int tileFor(int col, int row) {
    // Cell (5, 4) is a floor with air above, below and to the left and a solid cell to the right,
    // so it gets kSlabFirst plus kOpenTop, kOpenBottom and kOpenLeft.
    int mask = 0;
    if (!solid(col, row - 1)) mask |= TileSet::kOpenTop;
    if (!solid(col + 1, row)) mask |= TileSet::kOpenRight;
    if (!solid(col, row + 1)) mask |= TileSet::kOpenBottom;
    if (!solid(col - 1, row)) mask |= TileSet::kOpenLeft;
    // Reads the map without a bounds check, so the cell must lie inside it.
    const bool wall = kMap[static_cast<size_t>(row)][static_cast<size_t>(col)] == 'W';
    return (wall ? TileSet::kPanelFirst : TileSet::kSlabFirst) + mask;
}

class StageDrawer {
public:
    StageDrawer(ScreenCanvas& screen, double originX) : screen_(screen), originX_(originX) {}

    // Map cell (col, row) to the design position of its centre.
    std::pair<double, double> cell(double col, double row) const {
        // Rows count down from the top while y counts up. Fractions are allowed: column 3.6 lies
        // 4.1 tiles right of originX.
        return {originX_ + (col + 0.5) * kTile, kH - (row + 0.5) * kTile};
    }

    void tile(int id, int col, int row) {
        cairo_surface_t* sheet = nullptr;
        (void)sheet;
        // Ids start at 1 and run along the sheet's rows: id kColumns + 1 is index kColumns, the
        // first tile of the second row.
        const int index = id - 1;
        const int sx = TileSet::kMargin + (index % TileSet::kColumns) * (TileSet::kTileSize + TileSet::kSpacing);
        const int sy = TileSet::kMargin + (index / TileSet::kColumns) * (TileSet::kTileSize + TileSet::kSpacing);
        const auto [x, y] = cell(col, row);
        cairo_t* cr = screen_.canvas().cr();
        cairo_save(cr);
        // The clip is in Cairo's y-down pixels. The whole sheet is then placed so that its pixel
        // (sx, sy) falls on the cell's top-left corner, and the clip leaves just this one tile.
        // That works because a Normal sprite paints through this same context; a MultiplyAdd
        // sprite goes through a separate layer and would ignore the clip.
        cairo_rectangle(cr, x - kTile / 2.0, kH - y - kTile / 2.0, kTile, kTile);
        cairo_clip(cr);
        screen_.sprite(TileSet::kImage, atSheet(x - kTile / 2.0 - sx, y + kTile / 2.0 + sy));
        cairo_restore(cr);
    }

    void map() {
        for (int row = 0; row < static_cast<int>(kMap.size()); ++row) {
            for (int col = 0; col < static_cast<int>(kMap[0].size()); ++col) {
                if (solid(col, row)) tile(tileFor(col, row), col, row);
            }
        }
        // Corner pieces go into the same cells as the tiles, so they must come after them.
        innerCorners();
    }

    void innerCorners() {
        for (int row = 0; row < static_cast<int>(kMap.size()); ++row) {
            for (int col = 0; col < static_cast<int>(kMap[0].size()); ++col) {
                if (!solid(col, row)) continue;
                const struct {
                    int dx, dy, id;
                } corners[4] = {{-1, -1, TileSet::kInnerTopLeft},
                                {1, -1, TileSet::kInnerTopRight},
                                {1, 1, TileSet::kInnerBottomRight},
                                {-1, 1, TileSet::kInnerBottomLeft}};
                for (const auto& c : corners) {
                    // An inner corner shows where two adjoining sides are solid but the diagonal
                    // between them is open, which the side mask can't express. Cell (1, 7) has
                    // solid cells above and to the right and air at (2, 6), so it gets
                    // kInnerTopRight. One cell can take several corners.
                    if (solid(col + c.dx, row) && solid(col, row + c.dy) && !solid(col + c.dx, row + c.dy)) {
                        tile(c.id, col, row);
                    }
                }
            }
        }
    }

    // Goes on top of a body that the caller has already drawn.
    void hazardFace(double x, double y, double px, double py, double glowScale, Blend glowBlend) {
        screen_.sprite("spike-eye-red.png", at(x, y));
        screen_.sprite("spike-glow.png", blended(at(x, y, glowScale), glowBlend, 0.6));
        const double dx = px - x;
        const double dy = py - y;
        // Dividing by the length makes the shift 10 units whatever the distance: dx 30 and dy 40
        // give length 50 and a shift of (6, 8). The hazard and its target must not share a
        // position, or the length is zero.
        const double length = std::hypot(dx, dy);
        screen_.sprite("spike-eye.png", at(x + dx / length * 10.0, y + dy / length * 10.0));
    }

private:
    static Sprite atSheet(double left, double top) {
        Sprite s = at(left, top);
        s.anchorX = 0.0;
        s.anchorY = 1.0;
        return s;
    }

    ScreenCanvas& screen_;
    double originX_;
};

void hud(ScreenCanvas& screen) {
    const Rgb white{1, 1, 1};
    const double top = kH;
    screen.label("You      Medal     Best", 48, kCx, top - 50, 0.5, 0.5, white.darker(0.2), 10);
    screen.label("07.48 / 10.00 / 09.31", 64, kCx, top - 100, 0.5, 0.5, white, 10);
    screen.label("Gem", 48, 150, top - 50, 0.0, 0.5, white.darker(0.2), 10);
    screen.label("03/07", 64, 150, top - 100, 0.0, 0.5, white, 10);
    // The first two keys are at full strength and the others faded, matching the two keys that
    // writeStage() leaves out of the stage.
    for (int i = 1; i <= 4; ++i) {
        screen.sprite("exitkey-" + std::to_string(i) + ".png",
                      blended(at(50.0 * i, top - 200, 0.5), Blend::Normal, i <= 2 ? 1.0 : 125.0 / 255.0));
    }
    Sprite exit = blended(at(kW, top - 40), Blend::Normal, 75.0 / 255.0);
    exit.anchorX = 1.0;
    exit.anchorY = 1.0;
    screen.sprite("btnExit.png", exit);
    const double faint = 25.0 / 255.0;
    screen.sprite("btnLeft.png", blended(at(128, 128), Blend::Normal, faint));
    Sprite right = blended(at(384, 128), Blend::Normal, faint);
    right.rotation = 180.0;
    screen.sprite("btnLeft.png", right);
    Sprite jump = blended(at(kW - 128, 128), Blend::Normal, faint);
    jump.rotation = 90.0;
    screen.sprite("btnLeft.png", jump);
}

} // namespace

// Keeps references to the roster and the fonts, so they must outlive the preview.
ScenePreview::ScenePreview(std::string assetFolder, const std::vector<FigureParts>& roster, const FontFace& uiFont,
                           const FontFace& bannerFont)
    : folder_(std::move(assetFolder)), roster_(roster), uiFont_(uiFont), bannerFont_(bannerFont) {}

// Draws in layers: backdrop, tiles, pickups, hazards, then the player or the burst that replaces
// it, and last the overlay, the HUD and the death text. Unless dead is set, the roster must hold
// at least one figure. Returns what the PNG writer reports.
bool ScenePreview::writeStage(const std::string& path, bool dead) const {
    ScreenCanvas screen(folder_, uiFont_, bannerFont_);
    backdrop(screen, palette::kWorlds[0], true);
    StageDrawer stage(screen, -40.0);
    stage.map();
    // Decoration and slope pictures, drawn with the map.
    stage.tile(TileSet::kGrass, 3, 7);
    stage.tile(TileSet::kFlowers, 10, 6);
    stage.tile(TileSet::kLamp, 12, 7);
    stage.tile(TileSet::kSignRight, 1, 5);
    stage.tile(TileSet::kCrystals, 15, 7);
    stage.tile(TileSet::kVines, 11, 3);
    stage.tile(TileSet::kChain, 16, 0);
    stage.tile(TileSet::kChain, 16, 1);
    stage.tile(TileSet::kBeacon, 16, 2);
    stage.tile(TileSet::kSlopeR, 7, 7);
    stage.tile(TileSet::kSlopeL, 2, 6);
    stage.tile(TileSet::kSparkles, 5, 1);

    // The player runs on the floor of row 8: its centre is half the box above it.
    const double px = stage.cell(3.6, 0).first;
    const double py = kH - 8 * kTile + 56.0;
    auto [tx, ty] = stage.cell(5.2, 2.6);
    Sprite tutorial = at(tx, ty);
    screen.sprite("tut4.png", tutorial);

    // The exit with its glow, then the pickups.
    const auto [ex, ey] = stage.cell(17.2, 6.6);
    screen.sprite("portal.png", at(ex, ey));
    Sprite exitGlow = blended(at(ex, ey, 2.8), Blend::MultiplyAdd, 55.0 / 255.0);
    exitGlow.rotation = 20.0;
    screen.sprite("portal-glow.png", exitGlow);
    const double gems[][2] = {{6.0, 5.0}, {7.0, 4.4}, {8.0, 5.0}, {10.0, 1.4}, {11.0, 1.4}};
    for (const auto& g : gems) {
        const auto [gx, gy] = stage.cell(g[0], g[1]);
        // The glow goes first; drawn afterwards, it would brighten the gem as well.
        screen.sprite("gem-glow.png", blended(at(gx, gy, 1.8), Blend::MultiplyAdd, 0.8));
        screen.sprite("gem.png", at(gx, gy));
    }
    const auto [trx, tr] = stage.cell(14.0, 2.7);
    screen.sprite("gem-glow.png", blended(at(trx, tr, 2.0), Blend::MultiplyAdd, 0.8));
    screen.sprite("trophy-color.png", at(trx, tr));
    const double keys[][2] = {{1.0, 3.5}, {9.0, 6.5}, {12.0, 1.3}, {15.5, 5.4}};
    for (int i = 0; i < 4; ++i) {
        const auto [kx, ky] = stage.cell(keys[i][0], keys[i][1]);
        if (i < 2) continue; // the first two are already taken (lit in the HUD)
        screen.sprite("gem-glow.png", blended(at(kx, ky, 1.8), Blend::MultiplyAdd, 0.8));
        screen.sprite("exitkey-" + std::to_string(i + 1) + ".png", at(kx, ky));
    }

    // Every hazard kind, looking at the player.
    const auto [sx, sy] = stage.cell(5.5, 6.55);
    screen.sprite("spike-body.png", at(sx, sy));
    stage.hazardFace(sx, sy, px, py, 1.5, Blend::Add);
    const auto [rx, ry] = stage.cell(11.0, 6.4);
    for (double legX : {-30.0, 30.0}) screen.sprite("rover-leg.png", at(rx + legX, ry - 22));
    screen.sprite("rover-body.png", at(rx, ry));
    stage.hazardFace(rx, ry, px, py, 1.0, Blend::Normal);
    const auto [spx, spy] = stage.cell(8.5, 2.3);
    Sprite saw = at(spx, spy);
    saw.rotation = 12.0;
    screen.sprite("spinner-body.png", saw);
    stage.hazardFace(spx, spy, px, py, 1.0, Blend::Normal);
    const auto [stx, sty] = stage.cell(14.0, 5.5);
    screen.sprite("stomper-body.png", at(stx, sty));
    stage.hazardFace(stx, sty, px, py, 1.0, Blend::Normal);
    // Column 0.5 is the right edge of the wall in column 0, so the body's centre sits 40 units out
    // from the wall.
    const auto [shx, shy] = stage.cell(0.5, 2.0);
    screen.sprite("spike-body.png", at(shx + 40, shy));
    stage.hazardFace(shx + 40, shy, px, py, 1.0, Blend::Normal);
    screen.sprite("spike-eye-red.png", at(shx + 420, shy));
    for (int i = 1; i < 8; ++i) {
        // Seven sparks run back from the red eye at 420, from 398 down to 266 units off the wall,
        // while i % 3 - 1 sets them 0, 8 or -8 units off the line.
        Sprite spark = blended(at(shx + 420 - i * 22.0, shy + (i % 3 - 1) * 8.0, 0.2), Blend::MultiplyAdd, 1.0);
        spark.tint = (i % 2) ? Rgb{1, 1, 0} : Rgb{1, 0.2, 0.2};
        screen.sprite("explosion-ball.png", spark);
    }

    if (!dead) {
        // The player mid-run to the right, with its trail of glow puffs.
        for (int i = 1; i <= 6; ++i) {
            Sprite puff = blended(at(px - i * 26.0, py, 1.0 - i * 0.12), Blend::MultiplyAdd, 25.0 / 255.0 * 4);
            puff.scaleX *= 2.0;
            screen.sprite("trail-glow.png", puff);
        }
        // draw() takes y-down picture positions, hence kH - py; the run pose moves left, so
        // facingRight mirrors it.
        Puppet(roster_.front()).draw(screen.canvas().cr(), px, kH - py, 1.0, Pose::run(), true);
    } else {
        for (int i = 0; i < 3; ++i) screen.sprite("explosion-ring.png", blended(at(px, py, 1.2 + i * 0.7), Blend::Normal, 0.8 - i * 0.2));
        Sprite flash = blended(at(px, py, 1.4), Blend::Normal, 0.9);
        flash.rotation = 30.0;
        screen.sprite("explosion-flash.png", flash);
        Scatter scatter;
        for (int i = 0; i < 40; ++i) {
            // Angles from 0 to 6.27 radians make nearly a full turn, distances run from 80 to 479
            // units and scales from 0.05 to 0.25.
            const double a = scatter.next(628) / 100.0;
            const double d = 80.0 + scatter.next(400);
            screen.sprite("explosion-ball.png",
                          at(px + std::cos(a) * d, py + std::sin(a) * d, 0.05 * (1 + scatter.next(5))));
        }
    }
    overlay(screen, 235.0 / 255.0);
    hud(screen);
    if (dead) screen.label("try again", 128, kCx, kCy, 0.5, 0.5, Rgb{1, 1, 0}, 10, true);
    return screen.writePng(path);
}

// The glow lies under the overlay, while the border, portal, figure and text come after it and
// keep their full strength. The roster must hold at least 27 figures, as index 26 is used.
bool ScenePreview::writeTitle(const std::string& path) const {
    ScreenCanvas screen(folder_, uiFont_, bannerFont_);
    backdrop(screen, palette::kMenuWorld, false);
    Sprite glow = blended(at(kCx, kCy, 4.5), Blend::MultiplyAdd, 100.0 / 255.0);
    glow.rotation = 10.0;
    screen.sprite("portal-glow.png", glow);
    overlay(screen, 235.0 / 255.0);
    screen.sprite("stage-select-border.png", stretched(at(kCx, kCy), kBorderStoredScale));
    screen.sprite("portal.png", at(kCx + 50, kCy + 50));
    Puppet(roster_[26]).draw(screen.canvas().cr(), kCx - 50, kH - (kCy + 50), 1.0, Pose::run(), true);
    const Rgb white{1, 1, 1};
    screen.label("thornvale", 256, kCx, kH - 325, 0.5, 0.5, white, 12);
    screen.label("-Play-", 102, kCx, 450, 0.5, 0.0, white, 8);
    screen.label("-NEGA WORLD-", 102, kCx, 375, 0.5, 0.5, white, 8);
    screen.label("Character", 86, kCx, 50, 0.5, 0.0, white, 10);
    screen.label("Options", 86, kW - 50, 50, 1.0, 0.0, white, 10);
    screen.label("Control", 86, 50, 50, 0.0, 0.0, white, 10);
    // Scaled to kW by 100, a single white pixel becomes a full-width strip, and the black tint
    // multiplies it to black. It must precede the badges and totals that lie on it.
    Sprite bar = blended(at(kCx, kCy - 425), Blend::Normal, 190.0 / 255.0);
    bar.scaleX = kW;
    bar.scaleY = 100;
    bar.tint = Rgb{0, 0, 0};
    screen.sprite("whitepixel.png", bar);
    const char* badges[4] = {"clear", "trophy", "gem", "time"};
    const Rgb tints[4] = {Rgb::bytes(12, 245, 23), Rgb::bytes(235, 145, 23), Rgb::bytes(15, 95, 235),
                          Rgb::bytes(255, 255, 255)};
    const char* totals[4] = {"31/96", "12/96", "09/96", "05/96"};
    for (int i = 0; i < 4; ++i) {
        const double x = kCx - 0.25 * kW + i * 300.0;
        Sprite badge = at(x, kCy - 425);
        badge.tint = tints[i];
        screen.sprite(std::string("stage-select-badge-") + badges[i] + ".png", badge);
        screen.label(totals[i], 72, x + 130, kCy - 425, 0.5, 0.5, white, 0);
    }
    return screen.writePng(path);
}

// Stacks a dark band, the result lines, captions and badges over a stage backdrop without tiles or
// HUD.
bool ScenePreview::writeClearPanel(const std::string& path) const {
    ScreenCanvas screen(folder_, uiFont_, bannerFont_);
    backdrop(screen, palette::kWorlds[1], true);
    overlay(screen, 235.0 / 255.0);
    Sprite shade = blended(at(kCx, kCy), Blend::Normal, 200.0 / 255.0);
    shade.scaleX = kW;
    shade.scaleY = 0.75 * kH;
    shade.tint = Rgb{0, 0, 0};
    screen.sprite("whitepixel.png", shade);
    const Rgb white{1, 1, 1};
    const Rgb yellow{1, 1, 0};
    const double titleY = kCy + 0.255 * kH;
    screen.label("stage clear", 216, kCx, titleY, 0.5, 0.5, yellow, 10);
    const char* lines[4] = {"your time 08.37", "best time 08.37", "medal time 10.00", "gem collected 07/07"};
    const Rgb colors[4] = {white, Rgb{0, 1, 0}, Rgb{0.3, 1, 0.3}, Rgb::bytes(0, 205, 205)};
    // The lines start 200 below the title and step down by 105: y is about 766, 661, 556 and 451.
    for (int i = 0; i < 4; ++i) screen.label(lines[i], 96, kCx, titleY - 105 * i - 200, 0.5, 0.5, colors[i], 10);
    screen.label("Menu", 72, kCx - 0.45 * kW, kCy - 0.345 * kH, 0.5, 0.5, white, 10);
    screen.label("Retry", 72, kCx, kCy - 0.345 * kH, 0.5, 0.5, white, 10);
    screen.label("Next Stage", 72, kCx + 0.4 * kW, kCy - 0.345 * kH, 0.5, 0.5, white, 10);
    const char* badges[4] = {"clear", "gem", "trophy", "time"};
    // Paired by index with badges, whose order differs from the title screen's; the trophy gets a
    // dark grey here instead of orange.
    const Rgb lit[4] = {Rgb::bytes(12, 245, 23), Rgb::bytes(15, 95, 235), Rgb::bytes(75, 75, 75),
                        Rgb::bytes(255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        Sprite badge = at(kCx - 150 + i * 100.0, kCy - 0.27 * kH);
        badge.tint = lit[i];
        screen.sprite(std::string("stage-select-badge-") + badges[i] + ".png", badge);
    }
    Sprite message = at(kCx, kH - 86);
    screen.sprite("small-message-bg.png", message);
    screen.label("2 new character unlocked!", 64, kCx, kH - 86, 0.5, 0.5, Rgb{1, 1, 0.3}, 0);
    return screen.writePng(path);
}

} // namespace art
