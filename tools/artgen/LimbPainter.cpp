/*
 * Draws arm and leg segments from the colours and clothing choices in a CharacterDesign. Each
 * public method paints onto the canvas it is given, from the bare limb outwards: capsule first,
 * then garment, stripe, cuff or footwear over it. lowerLeg() hands the foot to shoe() or
 * bareFoot(), which share its shin position, so the parts line up. Measurements come from
 * FigureLayout, and a change there moves the drawing with it.
 */
#include "LimbPainter.h"

#include "FigureLayout.h"
#include "Ink.h"
#include "Palette.h"
#include "Shapes.h"

namespace art {

// Keeps a reference, so the design must outlive the painter.
LimbPainter::LimbPainter(const CharacterDesign& design) : d_(design) {}

void LimbPainter::upperArm(const Canvas& canvas) const {
    cairo_t* cr = canvas.cr();
    const double x = FigureLayout::kUpperArm.width / 2.0;
    shapes::capsule(cr, x, 4.4, x, 14.6, 4.0);
    ink::shape(canvas, d_.upperArm);
}

void LimbPainter::lowerArm(const Canvas& canvas) const {
    cairo_t* cr = canvas.cr();
    const double x = FigureLayout::kLowerArm.width / 2.0;
    shapes::capsule(cr, x, 4.0, x, 12.0, 3.6);
    ink::shape(canvas, d_.lowerArm);
    // Spikes sit inside this test: a design with spikedCuffs but no cuff gets none.
    if (d_.cuff) {
        shapes::roundedRect(cr, x - 4.0, 9.5, 8.0, 3.2, 1.0);
        ink::shape(canvas, *d_.cuff, 0.7);
        if (d_.spikedCuffs) {
            for (double sx : {x - 4.6, x + 4.6}) {
                // The tip points away from the arm on both sides: the left spike starts at x - 4.6
                // and ends at x - 6.6, the right one mirrors it.
                shapes::polygon(cr, {{sx, 10.0}, {sx + (sx < x ? -2.0 : 2.0), 11.1}, {sx, 12.2}});
                ink::flat(canvas, palette::kSilver);
            }
        }
    }
    // Comes last so that the hand, reaching up to 11.5, covers the lower edge of the cuff, which
    // ends at 12.7.
    shapes::circle(cr, x, 15.0, 3.5);
    ink::shape(canvas, d_.hand);
}

void LimbPainter::upperLeg(const Canvas& canvas) const {
    cairo_t* cr = canvas.cr();
    const double x = FigureLayout::kUpperLeg.width / 2.0;
    const double w = FigureLayout::kUpperLeg.width;
    shapes::capsule(cr, x, 5.4, x, 25.5, 5.0);
    const bool covered = d_.legwear == Legwear::Pants;
    // Unless trousers cover it, the thigh takes the lower leg's colour; the garment below is then
    // laid over it in the upper leg's colour.
    ink::shape(canvas, covered ? d_.upperLeg : d_.lowerLeg);
    switch (d_.legwear) {
    case Legwear::Pants: break;
    case Legwear::Shorts:
        shapes::roundedRect(cr, x - 5.3, 0.0, 10.6, 15.0, 2.0, 2.0, 1.5, 1.5);
        ink::shape(canvas, d_.upperLeg, 0.9);
        break;
    case Legwear::Torn:
        // The hem zigzags between 14.0 and 18.5 units down, leaving the leg visible in the
        // notches.
        shapes::polygon(cr, {{x - 5.4, 0.0}, {x + 5.4, 0.0}, {x + 5.4, 14.0}, {x + 3.0, 17.5}, {x + 1.5, 14.5},
                             {x - 1.0, 18.5}, {x - 2.5, 14.0}, {x - 5.4, 16.5}});
        ink::shape(canvas, d_.upperLeg, 0.9);
        break;
    case Legwear::Skirt:
        // A flared panel: each leg carries its half of the skirt.
        shapes::polygon(cr, {{0.6, 0.0}, {w - 0.6, 0.0}, {w - 0.2, 15.5}, {0.2, 15.5}});
        ink::shape(canvas, d_.upperLeg, 0.9);
        break;
    }
    // Follows the garment so that the stripe lies on top of it.
    if (d_.legStripe) {
        cairo_move_to(cr, x + 3.2, 2.0);
        cairo_line_to(cr, x + 3.2, 28.0);
        ink::line(canvas, *d_.legStripe, 1.5);
    }
}

void LimbPainter::lowerLeg(const Canvas& canvas) const {
    cairo_t* cr = canvas.cr();
    const double x = FigureLayout::kShinX;
    shapes::capsule(cr, x, 5.6, x, 27.5, 4.6);
    ink::shape(canvas, d_.lowerLeg);
    // Boots would cover the stripe from 16 units down, so it is left out for them altogether.
    if (d_.legStripe && d_.footwear != Footwear::Boots) {
        cairo_move_to(cr, x + 2.8, 2.0);
        cairo_line_to(cr, x + 2.8, 27.0);
        ink::line(canvas, *d_.legStripe, 1.4);
    }
    switch (d_.footwear) {
    case Footwear::Bare: bareFoot(canvas); break;
    case Footwear::Sandals:
        bareFoot(canvas);
        // Both straps go into one path and share a single stroke.
        cairo_move_to(cr, x - 5.0, 31.0);
        cairo_line_to(cr, x + 4.5, 29.5);
        cairo_move_to(cr, x - 9.0, 33.0);
        cairo_line_to(cr, x - 4.0, 32.0);
        ink::line(canvas, d_.shoe, 1.4);
        break;
    case Footwear::Boots:
        // The shaft comes before the shoe, whose upper part then hides the shaft's lower end.
        shapes::roundedRect(cr, x - 5.2, 16.0, 10.4, 15.0, 1.5);
        ink::shape(canvas, d_.shoe);
        shoe(canvas);
        break;
    case Footwear::Shoes:
    case Footwear::Sneakers: shoe(canvas); break;
    }
}

// A shoe with its toe to the left; the sole lies on the image's bottom edge.
void LimbPainter::shoe(const Canvas& canvas) const {
    cairo_t* cr = canvas.cr();
    const double x = FigureLayout::kShinX;
    // Stops 0.4 units short of the bottom edge, which leaves room for most of the outline's lower
    // half.
    const double sole = FigureLayout::kLowerLeg.height - 0.4;
    cairo_move_to(cr, x + 5.2, sole);
    cairo_line_to(cr, x + 5.2, sole - 6.0);
    cairo_curve_to(cr, x + 3.0, sole - 8.0, x - 2.0, sole - 8.0, x - 4.0, sole - 5.8);
    cairo_curve_to(cr, x - 8.0, sole - 5.5, x - 10.2, sole - 3.5, x - 10.2, sole - 1.5);
    cairo_curve_to(cr, x - 10.2, sole - 0.3, x - 9.5, sole, x - 8.5, sole);
    cairo_close_path(cr);
    ink::shape(canvas, d_.shoe);
    // Boots and plain shoes both take the other branch, a dark line just above the sole.
    if (d_.footwear == Footwear::Sneakers) {
        cairo_rectangle(cr, x - 9.5, sole - 2.0, 14.7, 1.8);
        ink::flat(canvas, palette::kWhite);
        cairo_move_to(cr, x - 3.0, sole - 5.0);
        cairo_line_to(cr, x + 2.0, sole - 4.0);
        ink::line(canvas, d_.shoe.darker(0.5), 0.7);
    } else {
        cairo_move_to(cr, x - 9.5, sole - 0.9);
        cairo_line_to(cr, x + 5.0, sole - 0.9);
        ink::line(canvas, d_.shoe.darker(0.45), 1.0);
    }
}

void LimbPainter::bareFoot(const Canvas& canvas) const {
    cairo_t* cr = canvas.cr();
    const double x = FigureLayout::kShinX;
    const double sole = FigureLayout::kLowerLeg.height - 0.4;
    cairo_move_to(cr, x + 4.6, sole);
    cairo_line_to(cr, x + 4.6, sole - 6.0);
    cairo_curve_to(cr, x + 1.0, sole - 7.5, x - 3.0, sole - 6.0, x - 5.0, sole - 4.5);
    cairo_curve_to(cr, x - 8.5, sole - 4.0, x - 9.5, sole - 2.0, x - 9.5, sole - 1.0);
    cairo_line_to(cr, x - 9.0, sole);
    cairo_close_path(cr);
    // Uses the shin's colour, so foot and leg read as one piece.
    ink::shape(canvas, d_.lowerLeg);
    // Three short toe lines, at x - 8.5, x - 6.8 and x - 5.1, gathered for one stroke.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x - 8.5 + i * 1.7, sole - 0.2);
        cairo_line_to(cr, x - 8.2 + i * 1.7, sole - 1.6);
    }
    ink::line(canvas, 0.5, 0.6);
}

} // namespace art
