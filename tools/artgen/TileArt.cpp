/*
 * Draws the stage tiles for a look and packs them into one sheet per world. allTiles builds the
 * pictures in a fixed order, atlas places them by their index, and write saves the sheets. Solid
 * tiles are layered from a translucent fill, a light from the open sides and the neon edges, while
 * decorations and slopes have their own painters. Bright lines are mostly drawn on a larger canvas
 * with an offset and then cropped, so path callbacks must add that offset to their coordinates.
 * The position of a picture in the list decides its tile id, so the order must stay in step with
 * TileSet.
 */
#include "TileArt.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Palette.h"
#include "Shapes.h"
#include "TileSet.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTile = TileSet::kTileSize;
// The bright edge: its centre line sits this far inside an open side.
constexpr double kEdgeInset = 4.0;
// With the 4 pixel inset, the line covers the band from 1.5 to 6.5 pixels inside the open side.
constexpr double kEdgeWidth = 5.0;
// The edge line turns on a radius of 20 - 4 = 16 around the same centre as the outline, so it
// keeps an even distance from the rounded corner.
constexpr double kCornerRadius = 20.0;
// The glow layer is drawn with this much room around the tile, so a line that
// runs on into the next tile blurs the same on both sides of the joint.
constexpr int kGlowPad = 16;

bool open(int mask, int side) { return (mask & side) != 0; }

// The tile's solid shape: a square, rounded where two open sides meet.
void solidPath(cairo_t* cr, int mask, double offset = 0.0) {
    // A corner needs both of its sides open. Mask 3, top and right, rounds just the top-right
    // corner; mask 1 rounds none.
    const double tl = open(mask, TileSet::kOpenTop) && open(mask, TileSet::kOpenLeft) ? kCornerRadius : 0.0;
    const double tr = open(mask, TileSet::kOpenTop) && open(mask, TileSet::kOpenRight) ? kCornerRadius : 0.0;
    const double br = open(mask, TileSet::kOpenBottom) && open(mask, TileSet::kOpenRight) ? kCornerRadius : 0.0;
    const double bl = open(mask, TileSet::kOpenBottom) && open(mask, TileSet::kOpenLeft) ? kCornerRadius : 0.0;
    shapes::roundedRect(cr, offset, offset, kTile, kTile, tl, tr, br, bl);
}

// The bright edges of the open sides, as one path. A side whose neighbour side
// is closed runs on past the tile (into `reach`), so it meets the next tile's.
void edgePath(cairo_t* cr, int mask, double offset) {
    const double reach = kGlowPad;
    const double i = kEdgeInset;
    // lo + r comes to offset + 20, the arc centre that solidPath uses as well, so changing the
    // inset keeps the two curves concentric.
    const double r = kCornerRadius - i;
    const double lo = offset + i;
    const double hi = offset + kTile - i;
    const bool top = open(mask, TileSet::kOpenTop);
    const bool right = open(mask, TileSet::kOpenRight);
    const bool bottom = open(mask, TileSet::kOpenBottom);
    const bool left = open(mask, TileSet::kOpenLeft);
    // With the offset of 16 that paintEdges passes, start is 0 and end is 160, the borders of the
    // padded canvas. The line's ends therefore fall outside the part that is kept.
    const double start = offset - reach;
    const double end = offset + kTile + reach;
    // The sides go round clockwise, and each one draws the corner at its own far end: top takes
    // top-right, right takes bottom-right, and so on. That way no corner is stroked twice in one
    // path. Mask 0 adds nothing.
    if (top) {
        cairo_move_to(cr, left ? lo + r : start, lo);
        cairo_line_to(cr, right ? hi - r : end, lo);
        if (right) cairo_arc(cr, hi - r, lo + r, r, -kPi / 2.0, 0.0);
    }
    if (right) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, hi, top ? lo + r : start);
        cairo_line_to(cr, hi, bottom ? hi - r : end);
        if (bottom) cairo_arc(cr, hi - r, hi - r, r, 0.0, kPi / 2.0);
    }
    if (bottom) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, right ? hi - r : end, hi);
        cairo_line_to(cr, left ? lo + r : start, hi);
        if (left) cairo_arc(cr, lo + r, hi - r, r, kPi / 2.0, kPi);
    }
    if (left) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, lo, bottom ? hi - r : end);
        cairo_line_to(cr, lo, top ? lo + r : start);
        if (top) cairo_arc(cr, lo + r, lo + r, r, kPi, 1.5 * kPi);
    }
}

// Glow then sharp line, drawn on a padded canvas and cut back to the tile.
void paintEdges(const Canvas& tile, const TileLook& look, const std::function<void(cairo_t*, double)>& path) {
    // The canvas is 160 by 160 for a 128 pixel tile, and passing the pad as the offset puts the
    // tile's origin at (16, 16).
    Canvas glow(tile.width() + 2 * kGlowPad, tile.height() + 2 * kGlowPad);
    path(glow.cr(), kGlowPad);
    glow.stroke(look.edgeGlow, 12.0, 0.55);
    // The blur has to come before the second stroke, or the sharp line would be softened along
    // with the glow.
    glow.blur(5);
    path(glow.cr(), kGlowPad);
    cairo_set_line_cap(glow.cr(), CAIRO_LINE_CAP_ROUND);
    glow.stroke(palette::kNeonWhite, kEdgeWidth, 0.95);
    // The negative position brings the tile's origin back to (0, 0), and the pad falls outside the
    // target canvas.
    tile.paint(glow, -kGlowPad, -kGlowPad);
}

// The world's pattern over a solid shape already set as the clip. Every
// pattern's period divides the tile size, so it lines up from tile to tile.
void hatch(const Canvas& canvas, const TileLook& look) {
    cairo_t* cr = canvas.cr();
    switch (look.pattern) {
    case TileLook::Pattern::Diagonal:
        // Starting one tile to the left catches the lines that enter through the left side: k =
        // -32 crosses it at y = 32. Steps of 32 fit four times into 128.
        for (double k = -kTile; k < 2 * kTile; k += 32.0) {
            cairo_move_to(cr, k, 0);
            cairo_line_to(cr, k + kTile, kTile);
        }
        canvas.stroke(palette::kNeonWhite, 6.0, 0.035);
        break;
    case TileLook::Pattern::Waves:
        // Rows lie at 16, 48, 80 and 112. Every curve starts where the previous one ended and
        // rises 6 pixels, three quarters of its control points' height, so four of them span the
        // tile.
        for (double y = 16.0; y < kTile; y += 32.0) {
            cairo_move_to(cr, 0, y);
            for (double x = 0; x < kTile; x += 32.0) cairo_rel_curve_to(cr, 8, -8, 24, -8, 32, 0);
        }
        canvas.stroke(palette::kNeonWhite, 4.0, 0.07);
        break;
    case TileLook::Pattern::Bricks:
        for (double y = 0; y < kTile; y += 32.0) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kTile, y);
            // Even rows have their upright joints at 0 and 64, odd rows at 32 and 96. The number
            // of rows is even, so the bond carries on into the tile below.
            const double shift = (static_cast<int>(y / 32.0) % 2 == 0) ? 0.0 : 32.0;
            for (double x = shift; x < kTile; x += 64.0) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 32.0);
            }
        }
        canvas.stroke(palette::kNeonWhite, 3.0, 0.08);
        break;
    case TileLook::Pattern::Dots:
        // The first centres lie 16 pixels in, half the spacing, so dots on both sides of a tile
        // joint are also 32 apart.
        for (double y = 16.0; y < kTile; y += 32.0) {
            for (double x = 16.0; x < kTile; x += 32.0) {
                cairo_new_sub_path(cr);
                shapes::circle(cr, x, y, 4.5);
            }
        }
        canvas.fill(palette::kNeonWhite, 0.09);
        break;
    case TileLook::Pattern::Strata:
        // The step is a sixth of the tile. Six lines fit, the last near 116.7, and the next would
        // fall near 138, which is y = 10 in the tile below.
        for (double y = 10.0; y < kTile; y += 21.333) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kTile, y);
        }
        canvas.stroke(palette::kNeonWhite, 5.0, 0.06);
        break;
    case TileLook::Pattern::Diamonds:
        // The step is a third of the tile. Each k adds a falling and a rising line; for k = 0
        // these are the tile's two diagonals.
        for (double k = -kTile; k < 2 * kTile; k += 42.667) {
            cairo_move_to(cr, k, 0);
            cairo_line_to(cr, k + kTile, kTile);
            cairo_move_to(cr, k + kTile, 0);
            cairo_line_to(cr, k, kTile);
        }
        canvas.stroke(palette::kNeonWhite, 3.0, 0.07);
        break;
    }
}

// A veil darker than the world colour, with the world's pattern.
void slabFill(const Canvas& canvas, const TileLook& look, int mask) {
    cairo_t* cr = canvas.cr();
    solidPath(cr, mask);
    canvas.fill(look.fill, look.fillAlpha);
    // A clip can only be narrowed, so the save and restore pair is what lifts it again. Without
    // the clip the pattern would show in the cut-away corners.
    cairo_save(cr);
    solidPath(cr, mask);
    cairo_clip(cr);
    hatch(canvas, look);
    cairo_restore(cr);
}

// The fill for the panel family: the world's colour mixed with a dark violet and 0.08 more opaque
// than a slab, so a look with 0.62 gives 0.70. A frame, a faint inner plate and four studs take
// the place of the world's pattern.
void panelFill(const Canvas& canvas, const TileLook& look, int mask) {
    cairo_t* cr = canvas.cr();
    solidPath(cr, mask);
    canvas.fill(look.fill.mixed(Rgb::hex(0x1a1030), 0.5), look.fillAlpha + 0.08);
    cairo_save(cr);
    solidPath(cr, mask);
    cairo_clip(cr);
    shapes::roundedRect(cr, 14, 14, kTile - 28, kTile - 28, 10);
    canvas.stroke(palette::kNeonWhite, 3.0, 0.10);
    shapes::roundedRect(cr, 26, 26, kTile - 52, kTile - 52, 6);
    canvas.fill(palette::kNeonWhite, 0.035);
    // The studs sit in the gap between the frame line at 14 and the plate at 26: with a radius of
    // 3.2 they reach from 18.8 to 25.2.
    for (double x : {22.0, kTile - 22.0}) {
        for (double y : {22.0, kTile - 22.0}) {
            shapes::circle(cr, x, y, 3.2);
            canvas.fill(palette::kNeonWhite, 0.16);
        }
    }
    cairo_restore(cr);
}

// A soft light falling inward from every open side.
void innerLight(const Canvas& canvas, int mask) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    solidPath(cr, mask);
    cairo_clip(cr);
    // The gradient starts on the open side at (x0, y0) and ends 30 pixels inside the tile at (x1,
    // y1).
    struct Side {
        int flag;
        double x0, y0, x1, y1;
    };
    const Side sides[4] = {{TileSet::kOpenTop, 0, 0, 0, 30},
                           {TileSet::kOpenRight, kTile, 0, kTile - 30, 0},
                           {TileSet::kOpenBottom, 0, kTile, 0, kTile - 30},
                           {TileSet::kOpenLeft, 0, 0, 30, 0}};
    for (const Side& side : sides) {
        if (!open(mask, side.flag)) continue;
        // The top gets nearly twice the light, so the tiles look lit from above.
        const double strength = side.flag == TileSet::kOpenTop ? 0.22 : 0.12;
        cairo_pattern_t* light = cairo_pattern_create_linear(side.x0, side.y0, side.x1, side.y1);
        cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 1, strength);
        cairo_pattern_add_color_stop_rgba(light, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(cr, light);
        cairo_pattern_destroy(light);
        // This covers the whole clip, yet past the 30 pixels the clear end colour carries on, so
        // just a band along the side is lit. Where two open sides meet, their bands add up.
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// Order matters here: the light lies over the fill, and the edges come last so that nothing dims
// them.
Canvas solidTile(const TileLook& look, int mask, bool panel) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    if (panel) {
        panelFill(canvas, look, mask);
    } else {
        slabFill(canvas, look, mask);
    }
    innerLight(canvas, mask);
    paintEdges(canvas, look, [mask](cairo_t* cr, double offset) { edgePath(cr, mask, offset); });
    return canvas;
}

// The little square where two bright edges of diagonal neighbours meet.
Canvas innerCorner(const TileLook& look, bool right, bool bottom) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    paintEdges(canvas, look, [right, bottom](cairo_t* cr, double offset) {
        // These are the same centre lines that edgePath uses for the neighbours' sides, so the
        // strokes meet exactly.
        const double x = right ? offset + kTile - kEdgeInset : offset + kEdgeInset;
        const double y = bottom ? offset + kTile - kEdgeInset : offset + kEdgeInset;
        const double out = kEdgeInset + kGlowPad;
        // An L with its bend inside the tile and both arms leaving through the chosen corner. For
        // top-left, in tile coordinates, it goes from (4, -16) to (4, 4) and on to (-16, 4), so
        // just 4 pixels of each arm's centre line lie within the tile.
        cairo_move_to(cr, x, bottom ? y + out : y - out);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, right ? x + out : x - out, y);
    });
    return canvas;
}

// Draws a path as a neon tube: a wide blurred stroke in the tint, then a paler sharp one over it.
// A width of 3.5 gives a 9.1 pixel glow stroke. The path is called twice and must add the same
// lines both times, shifted by the offset it is given.
Canvas neonPicture(const std::function<void(cairo_t*, double)>& path, const Rgb& tint, double width) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    Canvas glow(TileSet::kTileSize + 2 * kGlowPad, TileSet::kTileSize + 2 * kGlowPad);
    cairo_t* cr = glow.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path(cr, kGlowPad);
    glow.stroke(tint, width * 2.6, 0.5);
    glow.blur(4);
    path(cr, kGlowPad);
    glow.stroke(tint.lighter(0.6), width, 0.95);
    canvas.paint(glow, -kGlowPad, -kGlowPad);
    return canvas;
}

Canvas grass(const TileLook& look) {
    return neonPicture(
        [](cairo_t* cr, double o) {
            // Each blade is foot x, lean and height. The tip moves sideways by 1.6 times the lean,
            // so {18, -6, 30} grows from (18, 128) to (8.4, 98).
            const double blades[][3] = {{18, -6, 30}, {30, 4, 44}, {44, -3, 26}, {62, 5, 38},
                                        {78, -5, 48}, {94, 3, 30}, {108, -4, 40}};
            for (const auto& b : blades) {
                cairo_move_to(cr, o + b[0], o + kTile);
                cairo_curve_to(cr, o + b[0], o + kTile - b[2] * 0.5, o + b[0] + b[1], o + kTile - b[2] * 0.8,
                               o + b[0] + b[1] * 1.6, o + kTile - b[2]);
            }
        },
        look.plant, 3.5);
}

Canvas crystals(const TileLook& look) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    // Each spire is foot x, width, height and tilt in radians; a negative tilt leans left.
    const double spires[][4] = {{40, 26, 70, -0.25}, {64, 30, 100, 0.0}, {88, 22, 60, 0.3}};
    for (const auto& s : spires) {
        cairo_save(cr);
        // Moving the origin to the foot before rotating makes the spire tilt about its base on the
        // tile's lower side. Heights are negative because y grows downward.
        cairo_translate(cr, s[0], kTile);
        cairo_rotate(cr, s[3]);
        shapes::polygon(cr, {{-s[1] / 2, 0}, {-s[1] / 2, -s[2] * 0.75}, {0, -s[2]}, {s[1] / 2, -s[2] * 0.75},
                             {s[1] / 2, 0}});
        canvas.fillPreserve(look.crystal, 0.45);
        canvas.stroke(palette::kNeonWhite, 3.0, 0.9);
        cairo_move_to(cr, 0, -s[2]);
        cairo_line_to(cr, 0, 0);
        canvas.stroke(palette::kNeonWhite, 2.0, 0.5);
        cairo_restore(cr);
    }
    // The glow gets its own canvas and the finished spires are painted over it, which keeps the
    // light behind them. That canvas is the one returned.
    Canvas glow(TileSet::kTileSize, TileSet::kTileSize);
    shapes::radialGlow(glow.cr(), 64, 100, 60, look.crystal, 0.35);
    glow.paint(canvas, 0, 0);
    return glow;
}

// A signpost: a dark board on a post with a bright symbol.
Canvas sign(const TileLook& look, const std::function<void(cairo_t*)>& symbol) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    // The post starts 10 pixels above the board's lower side, so no gap shows between them, and
    // ends on the tile's bottom.
    cairo_rectangle(cr, 59, 70, 10, 58);
    canvas.fillPreserve(look.fill, 0.85);
    canvas.stroke(palette::kNeonWhite, 2.0, 0.6);
    shapes::roundedRect(cr, 20, 20, 88, 60, 12);
    canvas.fillPreserve(look.fill, 0.85);
    canvas.stroke(palette::kNeonWhite, 3.5, 0.9);
    // The symbol callback should just add a path, in tile coordinates on the board (x 20 to 108, y
    // 20 to 80); the fill after it gives the colour.
    symbol(cr);
    canvas.fill(palette::kNeonYellow);
    return canvas;
}

Canvas vines(const TileLook& look) {
    return neonPicture(
        [](cairo_t* cr, double o) {
            // Each strand is its x and its length, hanging from the tile's top.
            const double strands[][2] = {{26, 90}, {58, 118}, {96, 70}};
            for (const auto& s : strands) {
                cairo_move_to(cr, o + s[0], o);
                cairo_curve_to(cr, o + s[0] + 10, o + s[1] * 0.35, o + s[0] - 10, o + s[1] * 0.7, o + s[0] + 3,
                               o + s[1]);
                // Quarters are exact in binary, so the loop gives three leaves, at 0.25, 0.5 and
                // 0.75 of the length, and none at the tip.
                for (double t = 0.25; t < 1.0; t += 0.25) {
                    const double y = o + s[1] * t;
                    cairo_move_to(cr, o + s[0] + 1, y);
                    cairo_rel_curve_to(cr, 6, -2, 10, -8, 12, -12);
                }
            }
        },
        look.plant, 3.0);
}

Canvas chain() {
    return neonPicture(
        [](cairo_t* cr, double o) {
            // Links are 32 pixels high and alternate between a ring and a plain line, a link seen
            // edge-on. Four of them fill the tile and end on a line, so a chain tile below goes on
            // with a ring.
            for (int i = 0; i < 4; ++i) {
                const double y = o + 16 + i * 32.0;
                if (i % 2 == 0) {
                    shapes::roundedRect(cr, o + 54, y - 16, 20, 32, 10);
                } else {
                    cairo_move_to(cr, o + 64, y - 16);
                    cairo_line_to(cr, o + 64, y + 16);
                }
            }
        },
        palette::kNeonWhite, 4.0);
}

Canvas lamp() {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    // The glow goes first so that the post and bulb stand in front of it. The colours come from
    // the palette and not from a look, so the lamp is alike in all worlds.
    shapes::radialGlow(cr, 64, 34, 50, palette::kNeonYellow, 0.55);
    cairo_rectangle(cr, 60, 50, 8, 78);
    canvas.fillPreserve(palette::kTileFill, 0.85);
    canvas.stroke(palette::kNeonWhite, 2.0, 0.6);
    shapes::circle(cr, 64, 34, 15);
    canvas.fillPreserve(palette::kNeonYellow.lighter(0.5));
    canvas.stroke(palette::kNeonWhite, 3.0);
    return canvas;
}

Canvas flowers(const TileLook& look) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    // Each stem is x, height and an index into petals, which must stay within 0 to 2.
    const double stems[][3] = {{30, 52, 0}, {64, 72, 1}, {98, 44, 2}};
    const Rgb petals[3] = {palette::kNeonPink, palette::kNeonYellow, palette::kNeonViolet};
    for (const auto& s : stems) {
        cairo_move_to(cr, s[0], kTile);
        cairo_line_to(cr, s[0], kTile - s[1]);
        canvas.stroke(look.plant, 3.0, 0.9);
        const Rgb& color = petals[static_cast<int>(s[2])];
        // The glow fills the current path, so it has to be drawn before the petals are added.
        shapes::radialGlow(cr, s[0], kTile - s[1], 26, color, 0.45);
        // Five circles of radius 6 stand 72 degrees apart, 8 pixels from the middle. Neighbours
        // overlap, but they are filled as one path, so the overlaps do not show.
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2.0 * kPi / 5.0;
            shapes::circle(cr, s[0] + 8 * std::cos(a), kTile - s[1] + 8 * std::sin(a), 6);
        }
        canvas.fill(color);
        shapes::circle(cr, s[0], kTile - s[1], 4.5);
        canvas.fill(palette::kNeonWhite);
    }
    return canvas;
}

Canvas floatingSparkles() {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    // Each sparkle is x, y and size. The glow reaches 2.4 times the size, and these places keep it
    // inside the tile: the largest, at (60, 70), reaches 28.8 pixels.
    const double points[][3] = {{24, 30, 9}, {90, 22, 6}, {60, 70, 12}, {104, 98, 7}, {28, 104, 5}};
    for (const auto& p : points) {
        shapes::radialGlow(cr, p[0], p[1], p[2] * 2.4, palette::kNeonWhite, 0.35);
        shapes::twinkle(cr, p[0], p[1], p[2], p[2] * 0.18);
        canvas.fill(palette::kNeonWhite, 0.95);
    }
    return canvas;
}

Canvas beacon(const TileLook& look) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    // The cord starts at the tile's top, to meet whatever the light hangs from, and ends where the
    // lamp box begins at y = 40.
    cairo_move_to(cr, 64, 0);
    cairo_line_to(cr, 64, 40);
    canvas.stroke(palette::kNeonWhite, 3.0, 0.7);
    shapes::radialGlow(cr, 64, 58, 56, look.crystal, 0.5);
    shapes::roundedRect(cr, 48, 40, 32, 30, 8);
    canvas.fillPreserve(look.crystal.lighter(0.5));
    canvas.stroke(palette::kNeonWhite, 3.0);
    return canvas;
}

// A slope picture: the veil, the hatch and one bright diagonal edge.
Canvas slope(const TileLook& look, const std::vector<shapes::Point>& shape, shapes::Point edgeFrom,
             shapes::Point edgeTo) {
    Canvas canvas(TileSet::kTileSize, TileSet::kTileSize);
    cairo_t* cr = canvas.cr();
    shapes::polygon(cr, shape);
    canvas.fill(look.fill, look.fillAlpha);
    cairo_save(cr);
    shapes::polygon(cr, shape);
    cairo_clip(cr);
    hatch(canvas, look);
    cairo_restore(cr);
    // The edge runs on past the tile, so neighbouring slopes join without a gap.
    const double dx = edgeTo.first - edgeFrom.first;
    const double dy = edgeTo.second - edgeFrom.second;
    // The two edge points must differ, since the direction is divided by this length.
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    // The line sits a little inside the solid side (the normal points into it).
    const double nx = -uy * kEdgeInset;
    const double ny = ux * kEdgeInset;
    paintEdges(canvas, look, [=](cairo_t* c, double offset) {
        cairo_move_to(c, offset + edgeFrom.first - ux * kGlowPad + nx, offset + edgeFrom.second - uy * kGlowPad + ny);
        cairo_line_to(c, offset + edgeTo.first + ux * kGlowPad + nx, offset + edgeTo.second + uy * kGlowPad + ny);
    });
    return canvas;
}

void slopes(const TileLook& look, std::vector<Canvas>& tiles) {
    const double t = kTile;
    const double h = kTile / 2.0;
    // Edges are given so that the solid side lies to the right of their direction.
    tiles.push_back(slope(look, {{0, 0}, {t, t}, {0, t}}, {0, 0}, {t, t}));
    tiles.push_back(slope(look, {{t, 0}, {t, t}, {0, t}}, {0, t}, {t, 0}));
    // The gentle slopes come in pairs that meet at half height: this one falls from 0 to 64 and
    // the next from 64 to 128.
    tiles.push_back(slope(look, {{0, 0}, {t, h}, {t, t}, {0, t}}, {0, 0}, {t, h}));
    tiles.push_back(slope(look, {{0, h}, {t, t}, {0, t}}, {0, h}, {t, t}));
    tiles.push_back(slope(look, {{t, h}, {t, t}, {0, t}}, {0, t}, {t, h}));
    tiles.push_back(slope(look, {{t, 0}, {t, t}, {0, t}, {0, h}}, {0, h}, {t, 0}));
    // The ceilings are solid above, so their edges go from right to left to keep the solid side on
    // the right.
    tiles.push_back(slope(look, {{0, 0}, {t, 0}, {0, t}}, {t, 0}, {0, t}));
    tiles.push_back(slope(look, {{0, 0}, {t, 0}, {t, t}}, {t, t}, {0, 0}));
}

// Index i in this list is tile id i + 1, the number that maps store. A picture put in or taken out
// midway would shift all later ids. The 56 pictures fill the 8 by 7 sheet exactly.
std::vector<Canvas> allTiles(const TileLook& look) {
    std::vector<Canvas> tiles;
    for (int mask = 0; mask < 16; ++mask) tiles.push_back(solidTile(look, mask, false));
    for (int mask = 0; mask < 16; ++mask) tiles.push_back(solidTile(look, mask, true));
    // Clockwise from top-left, as ids 33 to 36; the flags are right, then bottom.
    tiles.push_back(innerCorner(look, false, false));
    tiles.push_back(innerCorner(look, true, false));
    tiles.push_back(innerCorner(look, true, true));
    tiles.push_back(innerCorner(look, false, true));
    tiles.push_back(grass(look));
    tiles.push_back(crystals(look));
    tiles.push_back(sign(look, [](cairo_t* cr) {
        shapes::polygon(cr, {{40, 42}, {70, 42}, {70, 30}, {92, 50}, {70, 70}, {70, 58}, {40, 58}});
    }));
    tiles.push_back(sign(look, [](cairo_t* cr) {
        shapes::polygon(cr, {{56, 74}, {56, 48}, {44, 48}, {64, 26}, {84, 48}, {72, 48}, {72, 74}});
    }));
    tiles.push_back(vines(look));
    tiles.push_back(chain());
    tiles.push_back(lamp());
    tiles.push_back(flowers(look));
    tiles.push_back(floatingSparkles());
    tiles.push_back(sign(look, [](cairo_t* cr) {
        shapes::roundedRect(cr, 58, 28, 12, 30, 5);
        shapes::circle(cr, 64, 68, 6);
    }));
    tiles.push_back(sign(look, [](cairo_t* cr) {
        shapes::polygon(cr, {{88, 42}, {58, 42}, {58, 30}, {36, 50}, {58, 70}, {58, 58}, {88, 58}});
    }));
    tiles.push_back(beacon(look));
    slopes(look, tiles);
    return tiles;
}

} // namespace

Canvas TileArt::atlas(const TileLook& look) {
    const std::vector<Canvas> tiles = allTiles(look);
    Canvas sheet(TileSet::kImageWidth, TileSet::kImageHeight);
    cairo_t* cr = sheet.cr();
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tiles repeat every 130 pixels: index 9 lands in column 1, row 1, with its corner at
        // (131, 131).
        const int column = static_cast<int>(i) % TileSet::kColumns;
        const int row = static_cast<int>(i) / TileSet::kColumns;
        const double x = TileSet::kMargin + column * (TileSet::kTileSize + TileSet::kSpacing);
        const double y = TileSet::kMargin + row * (TileSet::kTileSize + TileSet::kSpacing);
        // Paint the tile with its edge pixels repeated one pixel outward.
        cairo_save(cr);
        // The clip is 130 pixels wide, the same as the step between tiles, so the repeated borders
        // of neighbours touch without overwriting each other.
        cairo_rectangle(cr, x - 1, y - 1, TileSet::kTileSize + 2, TileSet::kTileSize + 2);
        cairo_clip(cr);
        cairo_set_source_surface(cr, tiles[i].surface(), x, y);
        // Extend and filter belong to the source pattern, so they have to be set after the source
        // is chosen. Padding is what supplies the pixels outside the tile's own surface.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        // The tile's pixels replace what is there, alpha included, instead of being blended over
        // it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return sheet;
}

void TileArt::write(AssetWriter& out) {
    for (std::size_t w = 0; w < kTileLooks.size(); ++w) {
        const Canvas sheet = atlas(kTileLooks[w]);
        // The looks are indexed from 0 while the file names count worlds from 1.
        out.write(TileSet::worldImage(static_cast<int>(w) + 1), sheet);
        // Maps not yet given their world's set still read the plain name.
        if (w == 0) out.write(TileSet::kImage, sheet);
    }
}

} // namespace art
