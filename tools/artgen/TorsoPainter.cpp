/*
 * Paints one character's torso with cairo, in layers from back to front. paint() fills the body
 * outline with skin or shirt colour, clips to that outline, lets pattern(), emblem() and belt()
 * draw over each other in that order, then drops the clip and strokes the edge. pattern() and
 * emblem() pick the artwork by the design's torso and emblem values, and belt() draws only when
 * the design has a belt. The methods share the canvas's cairo context, so the clip set in paint()
 * is what trims the shapes that overrun the body.
 */
#include "TorsoPainter.h"

#include <cmath>
#include <numbers>

#include "FigureLayout.h"
#include "Ink.h"
#include "Palette.h"
#include "Shapes.h"

namespace art {

namespace {
constexpr double kPi = std::numbers::pi;
// Where the chest emblem sits: a little toward the front (left).
constexpr double kChestX = 11.0;
// The emblems build on this point with small offsets, so moving it shifts them together. The badge
// is the exception, with its own fixed place.
constexpr double kChestY = 9.5;
// Top edge of the belt. The belt is 3.4 high, so it covers y = 18.0 to 21.4 and hides any pattern
// or emblem detail there.
constexpr double kBeltY = 18.0;
} // namespace

// Keeps references to the canvas and the design, so both must outlive the painter. Only the width
// and height follow FigureLayout::kBody; the literal coordinates in the patterns centre on x = 12
// and reach x = 24 and y = 26. A change to kBody moves the outline, stripes and belt but leaves
// those literals where they are.
TorsoPainter::TorsoPainter(const Canvas& canvas, const CharacterDesign& design)
    : canvas_(canvas), d_(design), w_(FigureLayout::kBody.width), h_(FigureLayout::kBody.height) {}

// Adds the outline to the current path without painting it, so the same shape can serve for the
// fill, the clip and the final stroke. The inset is 0.7 on the left, top and right and 0.3 at the
// bottom, which leaves room for the stroke.
void TorsoPainter::bodyPath() const {
    shapes::roundedRect(canvas_.cr(), 0.7, 0.7, w_ - 1.4, h_ - 1.0, 6.5, 6.5, 4.0, 4.0);
}

void TorsoPainter::paint() const {
    cairo_t* cr = canvas_.cr();
    // These three outfits leave skin in view, so the base is skin and the pattern adds cloth,
    // lines or net on top. Any other outfit starts from the shirt colour. A new outfit that shows
    // bare skin needs to be added here too.
    const bool skinBase = d_.torso == Torso::BareChest || d_.torso == Torso::Robe || d_.torso == Torso::Mesh;
    bodyPath();
    ink::shape(canvas_, skinBase ? d_.skin : d_.shirt, 0.0);
    // The save is paired with the restore below, because restoring the state is how the clip is
    // lifted again.
    cairo_save(cr);
    bodyPath();
    cairo_clip(cr);
    // The order decides what covers what: the emblem lies over the pattern, and the belt lies over
    // both.
    pattern();
    emblem();
    belt();
    cairo_restore(cr);
    // cairo_clip used up the path and cairo_restore does not bring a path back, so the outline is
    // built once more. It is stroked after the restore because a stroke is centred on its path,
    // and the clip would cut off the outer half.
    bodyPath();
    ink::line(canvas_, 1.0, palette::kOutlineAlpha);
}

// A band across the full width. It has square ends, and the clip from paint() rounds them to the
// body's sides.
void TorsoPainter::stripes(const Rgb& color, double y, double height) const {
    cairo_rectangle(canvas_.cr(), 0, y, w_, height);
    ink::flat(canvas_, color);
}

void TorsoPainter::collar(const Rgb& color) const {
    cairo_t* cr = canvas_.cr();
    cairo_move_to(cr, 7.0, 0.5);
    // Both ends sit at y = 0.5 and both control points at y = 5.0, so the curve dips to 0.25 * 0.5
    // + 0.75 * 5.0 = 3.875 at its middle, x = 11.75.
    cairo_curve_to(cr, 8.5, 5.0, 14.5, 5.0, 16.0, 0.5);
    ink::line(canvas_, color, 1.6);
}

void TorsoPainter::camo() const {
    cairo_t* cr = canvas_.cr();
    // Each entry is centre x, centre y and vertical radius. The horizontal radius is 1.3 times the
    // vertical one, so the first blob is 4.16 by 3.2.
    const double blobs[][3] = {{4, 5, 3.2}, {15, 3, 2.8}, {9, 12, 3.5}, {19, 11, 3.0}, {5, 18, 2.6}, {14, 20, 3.3}};
    int i = 0;
    for (const auto& b : blobs) {
        shapes::ellipse(cr, b[0], b[1], b[2] * 1.3, b[2]);
        // The counter alternates the tones: blobs 0, 2 and 4 take the accent, and 1, 3 and 5 a
        // lighter accent. Reordering the table therefore recolours the blobs.
        ink::flat(canvas_, (i++ % 2 == 0) ? d_.shirtAccent : d_.shirtAccent.lighter(0.35));
    }
}

void TorsoPainter::uniform() const {
    cairo_t* cr = canvas_.cr();
    collar(d_.shirt.darker(0.25));
    // Two pockets 6.5 wide, spanning 3.5 to 10.0 and 14.0 to 20.5, which mirror each other about
    // the front seam at x = 12.
    for (double x : {3.5, 14.0}) {
        shapes::roundedRect(cr, x, 6.0, 6.5, 5.0, 1.0);
        ink::line(canvas_, d_.shirt.darker(0.35), 0.8);
    }
    cairo_move_to(cr, 12.0, 3.0);
    cairo_line_to(cr, 12.0, 17.0);
    ink::line(canvas_, d_.shirt.darker(0.3), 0.7);
    // A shoulder strap or sash in the accent colour.
    cairo_move_to(cr, 18.0, 0.0);
    cairo_line_to(cr, 23.0, 4.0);
    ink::line(canvas_, d_.shirtAccent, 2.2);
}

void TorsoPainter::tunic() const {
    cairo_t* cr = canvas_.cr();
    stripes(d_.shirt.darker(0.35), 0, 3.0);
    // Rows fall at y = 5.5, 9.1, 12.7 and 16.3. The last dot ends at 17.3, just above the belt
    // line, so a fifth row would run into the belt.
    for (int row = 0; row < 4; ++row) {
        for (double x : {8.0, 15.0}) {
            shapes::circle(cr, x, 5.5 + row * 3.6, 1.0);
            ink::flat(canvas_, d_.shirtAccent);
        }
    }
}

void TorsoPainter::suit() const {
    cairo_t* cr = canvas_.cr();
    // Shirt showing in a V, the tie down the middle, lapels either side.
    shapes::polygon(cr, {{7.0, 0.0}, {17.0, 0.0}, {12.0, 13.0}});
    ink::flat(canvas_, palette::kWhite);
    // The tie's lower tip is the same point, (12, 13), as the tip of the white V, so the two have
    // to move together.
    shapes::polygon(cr, {{11.0, 2.0}, {13.0, 2.0}, {13.6, 10.0}, {12.0, 13.0}, {10.4, 10.0}});
    ink::flat(canvas_, d_.shirtAccent);
    cairo_move_to(cr, 7.0, 0.0);
    cairo_line_to(cr, 10.0, 7.0);
    cairo_line_to(cr, 12.0, 13.5);
    // A second cairo_move_to starts the other lapel as a separate piece of the same path. Both
    // lapels end at (12, 13.5), just below the V, and one stroke draws them.
    cairo_move_to(cr, 17.0, 0.0);
    cairo_line_to(cr, 14.0, 7.0);
    cairo_line_to(cr, 12.0, 13.5);
    ink::line(canvas_, d_.shirt.lighter(0.25), 0.8);
}

void TorsoPainter::spaceSuit() const {
    cairo_t* cr = canvas_.cr();
    shapes::roundedRect(cr, 6.0, 6.0, 11.0, 8.0, 1.5);
    ink::shape(canvas_, d_.shirtAccent, 0.8);
    const Rgb lights[3] = {Rgb::hex(0xff4d4d), Rgb::hex(0x59ff7a), Rgb::hex(0xffe14d)};
    for (int i = 0; i < 3; ++i) {
        // Lights at x = 8.5, 11.5 and 14.5, centred on the panel, which spans 6.0 to 17.0.
        shapes::circle(cr, 8.5 + i * 3.0, 10.0, 0.9);
        ink::flat(canvas_, lights[i]);
    }
    stripes(d_.shirt.darker(0.15), 15.5, 1.0);
}

void TorsoPainter::scales() const {
    cairo_t* cr = canvas_.cr();
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift right by half a column, 2.25 of 4.5, so the scales interlock like
            // roof tiles. Row 0 starts at x = 0 and row 1 at x = 2.25; arcs past the sides are
            // clipped.
            const double x = col * 4.5 + (row % 2) * 2.25;
            const double y = 2.0 + row * 3.3;
            // With y growing downward, the angles 0 to pi trace the lower half of the circle,
            // which gives a U-shaped scale.
            cairo_arc(cr, x, y, 2.3, 0.0, kPi);
            // Without a new sub-path, cairo_arc would join the end of one scale to the start of
            // the next with a straight line. All 36 arcs can then share one stroke.
            cairo_new_sub_path(cr);
        }
    }
    ink::line(canvas_, d_.shirtAccent, 0.7, 0.9);
}

void TorsoPainter::armour(bool heavy) const {
    cairo_t* cr = canvas_.cr();
    // Two chest plates and a belly of segments.
    for (int side = 0; side < 2; ++side) {
        // The plates are 9.0 wide, so they cover 2.5 to 11.5 and 12.5 to 21.5 with a gap of 1.0 at
        // the centre line.
        const double x = side == 0 ? 2.5 : 12.5;
        shapes::roundedRect(cr, x, 2.5, 9.0, 7.5, 2.5);
        ink::shape(canvas_, d_.shirtAccent, 0.7);
        // A short pale line near the top of each plate reads as a highlight. Its ends are relative
        // to x, so it follows the plate.
        cairo_move_to(cr, x + 1.5, 4.0);
        cairo_line_to(cr, x + 5.0, 4.0);
        ink::line(canvas_, palette::kWhite, 0.8, 0.6);
    }
    for (int i = 0; i < 2; ++i) {
        shapes::roundedRect(cr, 7.0, 11.0 + i * 3.4, 10.0, 2.8, 1.0);
        ink::shape(canvas_, d_.shirtAccent.darker(0.1), 0.6);
    }
    // The heavy version is the light one with rivets down both sides and three extra grooves, at y
    // = 12.0, 13.6 and 15.2, over the belly segments.
    if (heavy) {
        for (double x : {2.0, 22.0}) {
            for (double y : {12.0, 16.0}) {
                shapes::circle(cr, x, y, 0.8);
                ink::flat(canvas_, d_.shirtAccent.lighter(0.3));
            }
        }
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 8.0, 12.0 + i * 1.6);
            cairo_line_to(cr, 16.0, 12.0 + i * 1.6);
        }
        ink::line(canvas_, 0.7, 0.8);
    }
}

void TorsoPainter::gi() const {
    cairo_t* cr = canvas_.cr();
    shapes::polygon(cr, {{6.5, 0.0}, {17.5, 0.0}, {12.0, 10.0}});
    ink::flat(canvas_, d_.shirtAccent);
    cairo_move_to(cr, 5.5, 0.0);
    cairo_line_to(cr, 14.0, 13.0);
    // This lapel stops at y = 9.5, about where it meets the longer one, which passes x = 11.7 at
    // that height. The longer lapel therefore seems to lie on top.
    cairo_move_to(cr, 18.5, 0.0);
    cairo_line_to(cr, 12.5, 9.5);
    ink::line(canvas_, d_.shirt.darker(0.22), 1.4);
}

void TorsoPainter::muscles(const Rgb& base) const {
    cairo_t* cr = canvas_.cr();
    // The lines are a darker shade of whatever surface they lie on: pattern() passes the skin for
    // a bare chest and the shirt for a tight suit.
    const Rgb line = base.darker(0.3);
    cairo_move_to(cr, 3.0, 8.0);
    cairo_curve_to(cr, 6.0, 10.5, 10.0, 10.5, 12.0, 8.0);
    cairo_curve_to(cr, 14.0, 10.5, 18.0, 10.5, 21.0, 8.0);
    // The centre line starts where the two chest curves meet, at (12, 8), so those coordinates
    // belong together.
    cairo_move_to(cr, 12.0, 8.0);
    cairo_line_to(cr, 12.0, 17.0);
    cairo_move_to(cr, 9.0, 13.0);
    cairo_line_to(cr, 15.0, 13.0);
    ink::line(canvas_, line, 0.8, 0.8);
}

void TorsoPainter::qipao() const {
    cairo_t* cr = canvas_.cr();
    stripes(d_.shirtAccent, 0.0, 2.2);
    cairo_move_to(cr, 12.0, 1.5);
    // The fastening curves from the neck to the right side, and the two buttons below it continue
    // the line down the body.
    cairo_curve_to(cr, 12.0, 5.0, 16.0, 6.0, 22.0, 7.5);
    ink::line(canvas_, d_.shirtAccent, 1.3);
    for (double y : {9.0, 13.0}) {
        shapes::circle(cr, 17.5, y, 0.9);
        ink::flat(canvas_, d_.shirtAccent);
    }
}

void TorsoPainter::starsStripes() const {
    cairo_t* cr = canvas_.cr();
    for (int i = 0; i < 7; ++i) {
        // Only even steps paint, so the red bands start at y = 0, 7.2, 14.4 and 21.6, and the
        // shirt colour shows between them.
        if (i % 2 == 0) stripes(palette::kRed, i * 3.6, 1.8);
    }
    // The blue field is painted after the stripes because it has to cover the left part of the
    // first two. The nine stars then collect in one path and are filled together.
    cairo_rectangle(cr, 0, 0, 11.0, 9.5);
    ink::flat(canvas_, palette::kBlue);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            shapes::star(cr, 2.2 + col * 3.3, 2.0 + row * 2.9, 1.2, 0.5, 5, 0.0);
        }
    }
    ink::flat(canvas_, palette::kWhite);
}

void TorsoPainter::robe() const {
    cairo_t* cr = canvas_.cr();
    // Cloth over one shoulder, crossing to the other hip.
    shapes::polygon(cr, {{0.0, 0.0}, {8.0, 0.0}, {24.0, 14.0}, {24.0, 26.0}, {0.0, 26.0}});
    ink::flat(canvas_, d_.shirt);
    cairo_move_to(cr, 8.0, 0.0);
    cairo_line_to(cr, 24.0, 14.0);
    ink::line(canvas_, d_.shirtAccent, 1.2);
    // Prayer beads.
    for (int i = 0; i < 6; ++i) {
        // The beads step 2.2 across and 1.9 down, close to the slope of the cloth's edge (14 down
        // over 16 across), so they run beside it from (9, 2.5) to (20, 12).
        shapes::circle(cr, 9.0 + i * 2.2, 2.5 + i * 1.9, 1.0);
    }
    ink::flat(canvas_, Rgb::hex(0xf4f1e6));
}

void TorsoPainter::harness() const {
    cairo_t* cr = canvas_.cr();
    cairo_move_to(cr, 4.0, 0.0);
    cairo_line_to(cr, 20.0, 18.0);
    ink::line(canvas_, d_.shirtAccent, 2.2);
    // The chest strap lies at y = 9, where the diagonal passes x = 12, so the two cross at the
    // middle of the body.
    cairo_move_to(cr, 3.0, 9.0);
    cairo_line_to(cr, 21.0, 9.0);
    ink::line(canvas_, d_.shirtAccent, 1.4);
}

void TorsoPainter::highCollar() const {
    cairo_t* cr = canvas_.cr();
    shapes::polygon(cr, {{4.0, 0.0}, {9.5, 7.0}, {12.0, 1.5}, {14.5, 7.0}, {20.0, 0.0}});
    ink::shape(canvas_, d_.shirtAccent, 0.7);
    // The skin opening reuses the three inner points of the collar and has to come after it, or
    // the collar would cover the throat.
    shapes::polygon(cr, {{9.5, 7.0}, {12.0, 1.5}, {14.5, 7.0}, {12.0, 11.0}});
    ink::flat(canvas_, d_.skin);
}

void TorsoPainter::flakVest() const {
    cairo_t* cr = canvas_.cr();
    collar(d_.shirtAccent);
    for (int i = 0; i < 3; ++i) {
        // Pouches start at x = 2.5, 9.2 and 15.9. Each is 5.6 wide, which leaves gaps of 1.1 and
        // equal margins of 2.5 in a width of 24.
        shapes::roundedRect(cr, 2.5 + i * 6.7, 9.0, 5.6, 6.5, 1.2);
        ink::shape(canvas_, d_.shirt.darker(0.1), 0.7);
    }
    cairo_move_to(cr, 12.0, 0.0);
    // The front seam ends at y = 8, just above the pouches that begin at y = 9, so it does not cut
    // through the middle one.
    cairo_line_to(cr, 12.0, 8.0);
    ink::line(canvas_, d_.shirt.darker(0.35), 0.8);
}

void TorsoPainter::studded() const {
    cairo_t* cr = canvas_.cr();
    cairo_move_to(cr, 12.0, 0.0);
    cairo_line_to(cr, 12.0, 18.0);
    ink::line(canvas_, d_.shirtAccent, 0.8, 0.7);
    for (int i = 0; i < 5; ++i) {
        // The distance from the middle stud sets the drop: y is 4.9, 3.7, 2.5, 3.7 and 4.9, a
        // shallow arch centred on x = 12.
        shapes::circle(cr, 3.0 + i * 4.5, 2.5 + std::fabs(i - 2) * 1.2, 0.9);
    }
    ink::flat(canvas_, d_.shirtAccent);
    // A chain across the chest.
    for (int i = 0; i < 6; ++i) {
        // The sine lets the links sway up to 1.5 above and below y = 12. Links are 2.8 wide and
        // 3.2 apart, so they sit next to each other without overlapping.
        shapes::ellipse(cr, 4.0 + i * 3.2, 12.0 + std::sin(i * 0.9) * 1.5, 1.4, 0.9);
    }
    ink::line(canvas_, d_.shirtAccent, 0.6);
}

void TorsoPainter::mesh() const {
    cairo_t* cr = canvas_.cr();
    // The range starts left of the body so that diagonals also enter through its side. For i = -6
    // the falling line starts at x = -20.4 and crosses x = 0 at y = 20.4. The clip removes what
    // sticks out.
    for (int i = -6; i < 10; ++i) {
        cairo_move_to(cr, i * 3.4, 0.0);
        cairo_line_to(cr, i * 3.4 + 26.0, 26.0);
        cairo_move_to(cr, i * 3.4 + 26.0, 0.0);
        cairo_line_to(cr, i * 3.4, 26.0);
    }
    ink::line(canvas_, d_.shirtAccent, 0.6, 0.85);
    // The plate is drawn after the net so that it covers the lines behind it.
    shapes::roundedRect(cr, 3.0, 2.0, 7.5, 6.0, 1.5);
    ink::shape(canvas_, palette::kSilver, 0.7);
}

void TorsoPainter::vest() const {
    cairo_t* cr = canvas_.cr();
    // The shirt (accent) shows down the middle; the vest panels are the main colour.
    cairo_rectangle(cr, 0, 0, w_, h_);
    ink::flat(canvas_, d_.shirtAccent);
    shapes::polygon(cr, {{0.0, 0.0}, {8.0, 0.0}, {10.0, 17.0}, {0.0, 17.0}});
    shapes::polygon(cr, {{16.0, 0.0}, {24.0, 0.0}, {24.0, 17.0}, {14.0, 17.0}});
    ink::shape(canvas_, d_.shirt, 0.7);
    cairo_move_to(cr, 10.5, 2.0);
    cairo_line_to(cr, 13.5, 3.0);
    ink::line(canvas_, d_.shirtAccent.darker(0.3), 0.7);
}

void TorsoPainter::discs() const {
    cairo_t* cr = canvas_.cr();
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const double x = 7.0 + col * 10.0;
            const double y = 5.0 + row * 6.5;
            shapes::circle(cr, x, y, 2.6);
            ink::shape(canvas_, d_.shirtAccent, 0.7);
            // The highlight is offset up and to the left of each disc's centre, and it follows the
            // disc because it is computed from the same x and y.
            shapes::circle(cr, x - 0.8, y - 0.8, 0.8);
            ink::flat(canvas_, palette::kWhite, 0.8);
        }
    }
}

// A suit whose accent differs from its main colour gets panels down the sides.
bool TorsoPainter::hasSidePanels() const {
    // Adds up the differences of the three channels and uses a small threshold instead of testing
    // for equality. Differences of 0.01 in each channel give 0.03 and no panels; 0.02 in each
    // gives 0.06 and panels.
    const Rgb& a = d_.shirtAccent;
    const Rgb& b = d_.shirt;
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05;
}

void TorsoPainter::pattern() const {
    cairo_t* cr = canvas_.cr();
    // There is no default branch, so a torso value without a case draws nothing and leaves the
    // plain base colour. A new outfit needs a case here.
    switch (d_.torso) {
    case Torso::Plain: break;
    case Torso::Tee: collar(d_.shirtAccent); break;
    case Torso::Camo: camo(); break;
    case Torso::Uniform: uniform(); break;
    case Torso::FireCoat:
        stripes(d_.shirtAccent, 6.0, 2.2);
        stripes(d_.shirtAccent, 13.0, 2.2);
        cairo_move_to(cr, 12.0, 0.0);
        cairo_line_to(cr, 12.0, 26.0);
        ink::line(canvas_, d_.shirt.darker(0.3), 0.8);
        break;
    case Torso::Tunic: tunic(); break;
    case Torso::Suit: suit(); break;
    case Torso::Stewardess:
        shapes::polygon(cr, {{8.0, 0.0}, {16.0, 0.0}, {12.0, 6.0}});
        ink::flat(canvas_, palette::kWhite);
        shapes::polygon(cr, {{9.0, 3.0}, {15.5, 4.5}, {12.5, 10.0}, {11.0, 6.5}});
        ink::shape(canvas_, d_.shirtAccent, 0.6);
        for (double y : {11.0, 15.0}) {
            shapes::circle(cr, 14.5, y, 0.9);
            ink::flat(canvas_, palette::kGold);
        }
        break;
    case Torso::Dress:
        collar(d_.shirtAccent);
        cairo_move_to(cr, 4.0, 14.0);
        cairo_curve_to(cr, 8.0, 16.0, 16.0, 16.0, 20.0, 14.0);
        ink::line(canvas_, d_.shirt.darker(0.2), 0.8);
        break;
    case Torso::SpaceSuit: spaceSuit(); break;
    case Torso::HiVis:
        stripes(d_.shirtAccent, 7.0, 2.0);
        stripes(d_.shirtAccent, 13.0, 2.0);
        // The braces end at y = 7, exactly where the upper stripe starts, so in the same colour
        // they join into one shape.
        cairo_rectangle(cr, 5.0, 0.0, 2.0, 7.0);
        cairo_rectangle(cr, 17.0, 0.0, 2.0, 7.0);
        ink::flat(canvas_, d_.shirtAccent);
        break;
    case Torso::Scales: scales(); break;
    case Torso::Armour: armour(false); break;
    case Torso::HeavyArmour: armour(true); break;
    case Torso::Gi: gi(); break;
    case Torso::BareChest: muscles(d_.skin); break;
    case Torso::Muscle:
        muscles(d_.shirt);
        // When the two colours nearly match, the panels would only wipe out the ends of the muscle
        // lines, so they are skipped. They are painted after muscles() and cover the outer 3.5 on
        // each side.
        if (hasSidePanels()) {
            cairo_rectangle(cr, 0, 0, 3.5, h_);
            cairo_rectangle(cr, w_ - 3.5, 0, 3.5, h_);
            ink::flat(canvas_, d_.shirtAccent);
        }
        break;
    case Torso::Catsuit:
        cairo_move_to(cr, 4.0, 3.0);
        cairo_curve_to(cr, 5.0, 8.0, 5.0, 12.0, 4.0, 16.0);
        ink::line(canvas_, d_.shirtAccent, 1.3, 0.9);
        cairo_move_to(cr, 12.0, 0.0);
        cairo_line_to(cr, 12.0, 17.0);
        ink::line(canvas_, palette::kSilver, 0.7, 0.9);
        break;
    case Torso::Qipao: qipao(); break;
    case Torso::StarsStripes: starsStripes(); break;
    case Torso::Robe: robe(); break;
    case Torso::Harness: harness(); break;
    case Torso::Jumpsuit:
        stripes(d_.shirtAccent, 0.0, 4.5);
        // The seam begins at y = 4.5, the lower edge of the coloured yoke, so the two values
        // change together.
        cairo_move_to(cr, 12.0, 4.5);
        cairo_line_to(cr, 12.0, 17.0);
        ink::line(canvas_, d_.shirt.darker(0.3), 0.8);
        break;
    case Torso::HighCollar: highCollar(); break;
    case Torso::FlakVest: flakVest(); break;
    case Torso::Studded: studded(); break;
    case Torso::Mesh: mesh(); break;
    case Torso::HazardSuit:
        shapes::roundedRect(cr, 3.0, 1.5, 18.0, 10.5, 3.0);
        ink::shape(canvas_, d_.shirtAccent, 0.7);
        stripes(d_.shirtAccent, 14.0, 1.2);
        break;
    case Torso::Vest: vest(); break;
    case Torso::Discs: discs(); break;
    }
}

void TorsoPainter::emblem() const {
    cairo_t* cr = canvas_.cr();
    const Rgb& c = d_.emblemColor;
    const Rgb& a = d_.emblemAccent;
    const double x = kChestX;
    const double y = kChestY;
    switch (d_.emblem) {
    case Emblem::None: break;
    case Emblem::Badge:
        // Placed by its own numbers instead of the chest point, so it sits to one side and higher
        // up, like a pinned badge.
        shapes::star(cr, 17.0, 7.0, 2.8, 1.4, 6, 0.0);
        ink::shape(canvas_, c, 0.6);
        break;
    case Emblem::Bolt:
        shapes::circle(cr, x, y, 6.0);
        ink::shape(canvas_, a, 0.8);
        shapes::bolt(cr, x, y, 10.0);
        ink::shape(canvas_, c, 0.6);
        break;
    case Emblem::Skull:
        // The head and jaw are filled as one shape. Both centre on x + 1: the jaw runs from x -
        // 2.5 to x + 4.5, and the eyes at x - 1.2 and x + 3.2 are equally far from that line.
        shapes::circle(cr, x + 1, y - 0.5, 5.0);
        shapes::roundedRect(cr, x - 2.5, y + 2.0, 7.0, 5.0, 1.0);
        ink::flat(canvas_, c);
        for (double ex : {x - 1.2, x + 3.2}) {
            shapes::ellipse(cr, ex, y - 0.5, 1.5, 1.8);
            // Eyes and teeth use the shirt colour, so they look like holes through to the cloth.
            ink::flat(canvas_, d_.shirt);
        }
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x - 1.0 + i * 2.0, y + 4.0);
            cairo_line_to(cr, x - 1.0 + i * 2.0, y + 7.0);
        }
        ink::line(canvas_, d_.shirt, 0.7);
        break;
    case Emblem::Star:
        shapes::star(cr, x, y, 5.5, 2.3, 5, 0.0);
        ink::shape(canvas_, c, 0.6);
        break;
    case Emblem::Heart:
        shapes::circle(cr, x, y, 6.2);
        ink::shape(canvas_, a, 0.7);
        shapes::heart(cr, x, y + 0.3, 8.0);
        ink::shape(canvas_, c, 0.6);
        break;
    case Emblem::Spider:
        // side is -1 and then 1, which mirrors four legs about x + 1. The vertical step goes from
        // -3.5 for the first leg to +2.5 for the last, so the upper legs reach up and the lower
        // ones down.
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, x + 1, y - 0.5 + i * 0.9);
                cairo_rel_line_to(cr, side * 4.0, -3.5 + i * 2.0);
                cairo_rel_line_to(cr, side * 2.0, -1.5 + i * 1.4);
            }
        }
        ink::line(canvas_, c, 0.8);
        // The body parts come after the legs so that they cover the points where the legs start.
        shapes::circle(cr, x + 1, y - 2.5, 1.8);
        shapes::ellipse(cr, x + 1, y + 1.2, 2.3, 3.2);
        ink::flat(canvas_, c);
        break;
    case Emblem::Reactor:
        // The glow goes first so that the white core stays crisp on top of it.
        shapes::radialGlow(cr, x + 1, y, 7.0, c, 0.9, 0.2);
        shapes::circle(cr, x + 1, y, 3.0);
        ink::shape(canvas_, palette::kWhite, 0.7);
        break;
    case Emblem::Planet:
        shapes::polygon(cr, {{x - 6.5, y - 5}, {x + 6.5, y - 5}, {x + 6.5, y + 1}, {x, y + 6.5}, {x - 6.5, y + 1}});
        ink::shape(canvas_, a, 0.7);
        shapes::circle(cr, x, y - 0.5, 3.0);
        ink::flat(canvas_, c);
        shapes::ellipse(cr, x, y - 0.5, 5.5, 1.5);
        ink::line(canvas_, c, 0.9);
        break;
    case Emblem::Magnifier:
        shapes::circle(cr, x - 1.0, y - 1.5, 3.8);
        ink::flat(canvas_, a, 0.85);
        // The same circle is built twice, because the lens is a slightly see-through fill and the
        // rim a separate stroke in another colour.
        shapes::circle(cr, x - 1.0, y - 1.5, 3.8);
        ink::line(canvas_, c, 1.5);
        // The handle starts about 4.03 from the lens centre (2.8 across, 2.9 down). That lies
        // within the rim, which reaches 3.8 + 0.75 = 4.55, so no gap shows.
        cairo_move_to(cr, x + 1.8, y + 1.4);
        cairo_line_to(cr, x + 5.5, y + 5.2);
        ink::line(canvas_, c, 2.2);
        break;
    case Emblem::Lamp:
        shapes::radialGlow(cr, x, y - 1.5, 7.5, c, 0.8);
        shapes::polygon(cr, {{x - 4, y + 5}, {x + 4, y + 5}, {x + 2.5, y + 1}, {x - 2.5, y + 1}});
        ink::shape(canvas_, a, 0.6);
        cairo_move_to(cr, x, y + 1);
        // Two mirrored curves form the flame: up the left side to the tip at y - 6.5, then down
        // the right side to the start at y + 1.
        cairo_curve_to(cr, x - 3.5, y - 2, x - 0.5, y - 4.5, x, y - 6.5);
        cairo_curve_to(cr, x + 0.5, y - 4.5, x + 3.5, y - 2, x, y + 1);
        ink::shape(canvas_, c.lighter(0.35), 0.5);
        break;
    case Emblem::Chevrons:
        for (int i = 0; i < 2; ++i) {
            // The chevrons sit 5.0 apart and point left, toward the front, with their tips at cx -
            // 2.5, which is x = 5 and x = 10.
            const double cx = x - 3.5 + i * 5.0;
            shapes::polygon(cr, {{cx + 2.0, y - 5.0}, {cx - 2.5, y}, {cx + 2.0, y + 5.0}, {cx + 4.5, y + 5.0},
                                 {cx, y}, {cx + 4.5, y - 5.0}});
        }
        ink::shape(canvas_, c, 0.6);
        break;
    case Emblem::Burst:
        shapes::star(cr, x, y, 7.0, 4.0, 9, 0.15);
        ink::shape(canvas_, c, 0.7);
        shapes::star(cr, x, y, 3.8, 2.1, 7, 0.3);
        ink::flat(canvas_, a);
        break;
    case Emblem::Eagle:
        cairo_move_to(cr, x - 9, y - 3);
        // The lower edge of the wings runs left to right and the upper edge comes back to the
        // start, so the path closes into one solid bird.
        cairo_curve_to(cr, x - 5, y + 1, x - 2, y + 1, x, y + 3);
        cairo_curve_to(cr, x + 2, y + 1, x + 5, y + 1, x + 9, y - 3);
        cairo_curve_to(cr, x + 5, y - 1, x + 2, y - 1, x, y);
        cairo_curve_to(cr, x - 2, y - 1, x - 5, y - 1, x - 9, y - 3);
        cairo_close_path(cr);
        ink::shape(canvas_, c, 0.6);
        break;
    case Emblem::Cross:
        cairo_rectangle(cr, x - 1.3, y - 4, 2.6, 8);
        cairo_rectangle(cr, x - 4, y - 1.3, 8, 2.6);
        ink::flat(canvas_, c);
        break;
    case Emblem::Circle:
        shapes::circle(cr, x, y, 4.2);
        ink::shape(canvas_, c, 0.7);
        shapes::circle(cr, x, y, 1.8);
        ink::flat(canvas_, a);
        break;
    }
}

void TorsoPainter::belt() const {
    // The belt colour is optional, and this check has to come before it is dereferenced below.
    // Without a belt there is no buckle either.
    if (!d_.belt) return;
    cairo_t* cr = canvas_.cr();
    cairo_rectangle(cr, 0, kBeltY, w_, 3.4);
    ink::flat(canvas_, *d_.belt);
    cairo_move_to(cr, 0, kBeltY);
    cairo_line_to(cr, w_, kBeltY);
    cairo_move_to(cr, 0, kBeltY + 3.4);
    cairo_line_to(cr, w_, kBeltY + 3.4);
    ink::line(canvas_, 0.7, 0.8);
    // The buckle is 4.0 high against the belt's 3.4 and starts 0.3 above it, so it overhangs by
    // 0.3 at both edges. It centres on x = 11.5, slightly toward the front.
    shapes::roundedRect(cr, 9.0, kBeltY - 0.3, 5.0, 4.0, 0.8);
    ink::shape(canvas_, d_.buckle, 0.6);
}

} // namespace art
