/*
 * Paints one character's head as a stack of layers, later ones covering earlier ones. paint()
 * fixes the order, and switches on hair, mask, face detail and headgear pick the shapes for the
 * design. Shapes are placed by offsets from the face centre, with the figure looking left, so
 * smaller x is the front. Some choices reach across methods: a mask can stop eyes(), mouth() or
 * ear() from drawing, and some headgear replaces the face or hides the hair. The methods share the
 * canvas's Cairo state, so clips and fill rules are put back after use.
 */
#include "HeadPainter.h"

#include <cmath>
#include <numbers>

#include "FigureLayout.h"
#include "Ink.h"
#include "Palette.h"
#include "Shapes.h"

namespace art {

namespace {
// Cairo measures angles from the right and, with y pointing down, clockwise: 0.5 pi is down, pi is
// the front of the face and 1.5 pi is straight up.
constexpr double kPi = std::numbers::pi;
}

// The centre is (22, 30.6) and the radius 15 in a 44 x 46 image, so what lies more than 22 to
// either side, 30.6 up or 15.4 down is cut off. Several shapes end at cy_ + 15.4 for that reason:
// it is the bottom edge.
HeadPainter::HeadPainter(const Canvas& canvas, const CharacterDesign& design)
    : canvas_(canvas), d_(design), cx_(FigureLayout::kFaceX), cy_(FigureLayout::kFaceY),
      r_(FigureLayout::kFaceRadius) {}

// The back layers come first so that the face covers their inner edges. Features go under the
// mask, and the mask under hair and headgear. backHair() and mask() run even when the face or the
// top hair is skipped, so a ponytail still shows behind a cap.
void HeadPainter::paint() const {
    backHair();
    backGear();
    ear();
    face();
    if (!hidesFace()) {
        eyes();
        mouth();
        faceDetail();
    }
    mask();
    if (!hidesHair()) topHair();
    headgear();
}

// The whole face is replaced by a helmet, a skull or a machine.
bool HeadPainter::hidesFace() const {
    // Keep this list in step with face(), which paints these three itself, and with headgear(),
    // which then adds nothing for them.
    switch (d_.headgear) {
    case Headgear::RobotHead:
    case Headgear::FlameSkull:
    case Headgear::HunterMask: return true;
    default: return false;
    }
}

// Tells whether headgear replaces the hair on the crown. Long hair and dreads are exceptions:
// their hair cap is still painted, and the headgear goes over it. A police cap over short hair
// skips topHair(), while over long hair it does not. Headgear missing from the list, such as the
// tiara or the space helmet, leaves the hair in place.
bool HeadPainter::hidesHair() const {
    switch (d_.headgear) {
    case Headgear::ArmyHelmet:
    case Headgear::FireHelmet:
    case Headgear::Bearskin:
    case Headgear::SpeedCowl:
    case Headgear::RobotHead:
    case Headgear::Hood:
    case Headgear::Bandana:
    case Headgear::HardHat:
    case Headgear::WingedHelmet:
    case Headgear::EaredCowl:
    case Headgear::FlameSkull:
    case Headgear::PoliceCap:
    case Headgear::PeakedCap: return d_.hair != Hair::Long && d_.hair != Hair::Dreads;
    default: return false;
    }
}

// Limits drawing to the face disc, widened by grow: 0.6 gives a radius of 15.6. Call it between
// cairo_save and cairo_restore, since a further clip can only narrow the area. Call it before
// building a shape, because cairo_clip uses up the current path.
void HeadPainter::clipToFace(double grow) const {
    shapes::circle(canvas_.cr(), cx_, cy_, r_ + grow);
    cairo_clip(canvas_.cr());
}

// ---------------------------------------------------------------- back layers

void HeadPainter::backHair() const {
    cairo_t* cr = canvas_.cr();
    const Rgb& hair = d_.hairColor;
    switch (d_.hair) {
    case Hair::Long:
        // A sheet of hair behind the head, down to the neck, fuller at the back.
        cairo_move_to(cr, cx_ - 13, cy_ - 6);
        cairo_curve_to(cr, cx_ - 16, cy_ - 24, cx_ + 18, cy_ - 24, cx_ + 17, cy_ - 2);
        cairo_curve_to(cr, cx_ + 18, cy_ + 8, cx_ + 16, cy_ + 13, cx_ + 14, cy_ + 15.4);
        cairo_line_to(cr, cx_ - 6, cy_ + 15.4);
        cairo_curve_to(cr, cx_ - 12, cy_ + 10, cx_ - 15, cy_ + 2, cx_ - 13, cy_ - 6);
        ink::shape(canvas_, hair);
        break;
    case Hair::Ponytail:
        // The root starts inside the face disc, which is painted later and hides it. The control
        // point at cx_ + 24 lies outside the image, but the curve itself reaches only about cx_ +
        // 21.3, or x = 43.3 of 44.
        cairo_move_to(cr, cx_ + 12, cy_ - 8);
        cairo_curve_to(cr, cx_ + 24, cy_ - 8, cx_ + 22, cy_ + 6, cx_ + 19, cy_ + 14);
        cairo_curve_to(cr, cx_ + 16, cy_ + 8, cx_ + 17, cy_ - 1, cx_ + 11, cy_ - 2);
        cairo_close_path(cr);
        ink::shape(canvas_, hair);
        break;
    case Hair::Dreads:
        for (int i = 0; i < 5; ++i) {
            // Five strands 3.6 apart, from cx_ + 2 to cx_ + 16.4. Odd ones are 15 long instead of
            // 12 and a little lighter, so neighbours stay distinct where they overlap.
            const double x = cx_ + 2 + i * 3.6;
            const double length = 12.0 + (i % 2) * 3.0;
            shapes::capsule(cr, x, cy_ - 6, x + 1.5, cy_ - 6 + length, 2.1);
            ink::shape(canvas_, hair.lighter(0.06 * (i % 2)), 0.8);
        }
        break;
    default: break;
    }
}

void HeadPainter::backGear() const {
    cairo_t* cr = canvas_.cr();
    // Headgear with a part behind the head has a case here; headgear() paints the front later.
    switch (d_.headgear) {
    case Headgear::Hood:
        // The hood's body behind the head, peaked at the back.
        cairo_move_to(cr, cx_ - 15, cy_ + 4);
        cairo_curve_to(cr, cx_ - 20, cy_ - 22, cx_ + 12, cy_ - 27, cx_ + 19, cy_ - 12);
        cairo_line_to(cr, cx_ + 21, cy_ - 3);
        cairo_curve_to(cr, cx_ + 20, cy_ + 8, cx_ + 17, cy_ + 13, cx_ + 13, cy_ + 15.4);
        cairo_line_to(cr, cx_ - 9, cy_ + 15.4);
        cairo_close_path(cr);
        ink::shape(canvas_, d_.gearColor);
        break;
    case Headgear::Bandana:
        bandTails(d_.gearColor, cy_ - 7);
        break;
    case Headgear::Headband:
    case Headgear::ForeheadPlate:
        bandTails(d_.gearColor, cy_ - 6);
        break;
    case Headgear::UnicornHorn: {
        // Mane down the back, in bands of the accent colour.
        const Rgb mane[3] = {d_.gearAccent, d_.gearAccent.mixed(Rgb::hex(0x8a7cff), 0.6),
                             d_.gearAccent.mixed(Rgb::hex(0x6fe3ff), 0.6)};
        // Counts down so that the band nearest the face, in the plain accent colour, is painted
        // last and lies on top. The bands are placed at cx_ + 13, cx_ + 9.5 and cx_ + 6.
        for (int i = 2; i >= 0; --i) {
            const double x = cx_ + 6 + i * 3.5;
            cairo_move_to(cr, x - 4, cy_ - 15 + i * 2);
            cairo_curve_to(cr, x + 8, cy_ - 12, x + 6, cy_ + 6, x + 2, cy_ + 15);
            cairo_curve_to(cr, x - 1, cy_ + 6, x - 1, cy_ - 4, x - 6, cy_ - 9);
            cairo_close_path(cr);
            ink::shape(canvas_, mane[i], 0.8);
        }
        break;
    }
    case Headgear::FireHelmet:
        // Long back brim that guards the neck.
        cairo_move_to(cr, cx_ + 6, cy_ - 6);
        cairo_curve_to(cr, cx_ + 18, cy_ - 6, cx_ + 21, cy_ + 2, cx_ + 21, cy_ + 6);
        cairo_line_to(cr, cx_ + 14, cy_ + 4);
        cairo_close_path(cr);
        ink::shape(canvas_, d_.gearColor.darker(0.1));
        break;
    case Headgear::EaredCowl:
        // The cowl flows into the cape at the neck.
        cairo_move_to(cr, cx_ - 13, cy_ + 8);
        cairo_line_to(cr, cx_ + 16, cy_ + 8);
        cairo_line_to(cr, cx_ + 18, cy_ + 15.4);
        cairo_line_to(cr, cx_ - 15, cy_ + 15.4);
        cairo_close_path(cr);
        ink::shape(canvas_, d_.gearColor);
        break;
    default: break;
    }
}

// Leaves the ear out where a replaced face, closed headgear or a mask over the whole head takes
// its place. A new option that encloses the head needs an entry here as well.
void HeadPainter::ear() const {
    if (hidesFace()) return;
    switch (d_.headgear) {
    case Headgear::SpaceHelmet:
    case Headgear::SpeedCowl:
    case Headgear::Hood:
    case Headgear::EaredCowl: return;
    default: break;
    }
    if (d_.mask == Mask::BigEyes || d_.mask == Mask::FullFace || d_.mask == Mask::EyePatches) return;
    cairo_t* cr = canvas_.cr();
    shapes::ellipse(cr, cx_ + 12.6, cy_ + 1.5, 3.0, 3.6);
    ink::shape(canvas_, d_.skin, 0.9);
    shapes::ellipse(cr, cx_ + 12.8, cy_ + 1.6, 1.3, 1.9);
    ink::flat(canvas_, d_.skin.darker(0.25));
}

// The robot head and the flaming skull replace the skin disc altogether. The hunter mask is a
// plate over part of the face, so the disc goes down first. The early returns also skip the blush.
void HeadPainter::face() const {
    if (d_.headgear == Headgear::RobotHead) {
        robotHead();
        return;
    }
    if (d_.headgear == Headgear::FlameSkull) {
        flameSkull();
        return;
    }
    if (d_.headgear == Headgear::HunterMask) {
        shapes::circle(canvas_.cr(), cx_, cy_, r_);
        ink::shape(canvas_, d_.skin);
        hunterMask();
        return;
    }
    shapes::circle(canvas_.cr(), cx_, cy_, r_);
    ink::shape(canvas_, d_.skin);
    // A blush on the front cheek gives the face its direction.
    shapes::radialGlow(canvas_.cr(), cx_ - 7, cy_ + 5, 4.0, Rgb::hex(0xff6f6f), 0.22);
}

// ---------------------------------------------------------------- features

void HeadPainter::eyes() const {
    // Sunglasses and the visor cover the eyes, while the other three masks get eyes of their own
    // in mask().
    if (d_.mask == Mask::Sunglasses || d_.mask == Mask::Visor || d_.mask == Mask::BigEyes ||
        d_.mask == Mask::Faceplate || d_.mask == Mask::EyePatches) {
        return;
    }
    cairo_t* cr = canvas_.cr();
    // The front eye, at index 0, is left out because fringe() hangs hair over that spot.
    const bool hideFront = d_.hair == Hair::Fringe;
    const double y = cy_ - 0.5;
    const double xs[2] = {cx_ - 8.0, cx_ + 0.5};
    for (int i = 0; i < 2; ++i) {
        if (i == 0 && hideFront) continue;
        // White goes under the pupil for these two masks. With Domino, mask() later lays its
        // colour on top and leaves holes with radii 2.2 and 1.8, smaller than this white at 2.9
        // and 2.5, so no skin shows through them.
        const bool ringed = d_.mask == Mask::Domino || d_.mask == Mask::FullFace;
        if (ringed) {
            shapes::ellipse(cr, xs[i], y, 2.9, 2.5);
            ink::flat(canvas_, palette::kWhite);
        }
        shapes::ellipse(cr, xs[i], y, 1.7, 2.3);
        ink::flat(canvas_, d_.eyeColor);
        shapes::circle(cr, xs[i] - 0.6, y - 0.9, 0.65);
        ink::flat(canvas_, palette::kWhite, 0.9);
    }
}

void HeadPainter::mouth() const {
    // These masks cover the mouth or stand in for it. Otherwise the line lies wholly in front of
    // the centre, in keeping with the turned head.
    if (d_.mask == Mask::LowerFace || d_.mask == Mask::BigEyes || d_.mask == Mask::Faceplate) return;
    cairo_t* cr = canvas_.cr();
    cairo_move_to(cr, cx_ - 7.5, cy_ + 6.5);
    cairo_curve_to(cr, cx_ - 6.2, cy_ + 8.0, cx_ - 4.2, cy_ + 8.0, cx_ - 3.0, cy_ + 6.3);
    ink::line(canvas_, 0.9, 0.8);
}

void HeadPainter::faceDetail() const {
    cairo_t* cr = canvas_.cr();
    switch (d_.faceDetail) {
    case FaceDetail::None: break;
    case FaceDetail::Beard:
        // The jaw shape runs out to cx_ - 16 and cy_ + 17, past the disc, and the clip trims it to
        // a round edge 0.6 outside the skin. The clip is lifted before the moustache is stroked.
        cairo_save(cr);
        clipToFace(0.6);
        // Sideburn down to a full jaw, under the mouth.
        cairo_move_to(cr, cx_ + 9, cy_ - 4);
        cairo_line_to(cr, cx_ + 13, cy_ - 4);
        cairo_line_to(cr, cx_ + 16, cy_ + 17);
        cairo_line_to(cr, cx_ - 16, cy_ + 17);
        cairo_line_to(cr, cx_ - 16, cy_ + 8.5);
        cairo_curve_to(cr, cx_ - 10, cy_ + 9.5, cx_ - 1, cy_ + 9.5, cx_ + 5, cy_ + 6);
        cairo_curve_to(cr, cx_ + 8, cy_ + 3, cx_ + 8, cy_ - 1, cx_ + 9, cy_ - 4);
        cairo_close_path(cr);
        ink::flat(canvas_, d_.hairColor);
        cairo_restore(cr);
        cairo_move_to(cr, cx_ - 10, cy_ + 5.5);
        cairo_curve_to(cr, cx_ - 8, cy_ + 4.0, cx_ - 3, cy_ + 4.0, cx_ - 1.5, cy_ + 5.5);
        ink::line(canvas_, d_.hairColor, 1.6);
        break;
    case FaceDetail::Goatee:
        cairo_move_to(cr, cx_ - 8.5, cy_ + 5.0);
        cairo_curve_to(cr, cx_ - 6.5, cy_ + 4.0, cx_ - 4.0, cy_ + 4.0, cx_ - 2.5, cy_ + 5.0);
        ink::line(canvas_, d_.hairColor, 1.3);
        shapes::polygon(cr, {{cx_ - 7.2, cy_ + 9.0}, {cx_ - 3.2, cy_ + 9.0}, {cx_ - 5.0, cy_ + 13.5}});
        ink::flat(canvas_, d_.hairColor);
        break;
    case FaceDetail::Stubble:
        // The ellipse reaches down to cy_ + 20.5, well below the chin at cy_ + 15; the clip keeps
        // the shadow on the skin.
        cairo_save(cr);
        clipToFace(0.0);
        // A shadow along the jaw, clear of the mouth's corner.
        shapes::ellipse(cr, cx_ - 3, cy_ + 13.5, 13, 7);
        ink::flat(canvas_, Rgb::hex(0x6b6f8a), 0.28);
        cairo_restore(cr);
        break;
    case FaceDetail::Moustache:
        cairo_move_to(cr, cx_ - 10, cy_ + 5.5);
        cairo_curve_to(cr, cx_ - 8, cy_ + 3.5, cx_ - 3, cy_ + 3.5, cx_ - 1.5, cy_ + 5.5);
        ink::line(canvas_, d_.hairColor, 1.8);
        break;
    case FaceDetail::Tilak:
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx_ - 8.5 + i * 2.4, cy_ - 9.5);
            cairo_line_to(cr, cx_ - 8.0 + i * 2.4, cy_ - 5.5);
            ink::line(canvas_, i == 1 ? Rgb::hex(0xe02424) : Rgb::hex(0xf4f1e6), 1.0);
        }
        break;
    case FaceDetail::Angry:
        // Both brows slope down towards the gap between the eyes, the front one from cy_ - 5 to
        // cy_ - 3, which makes the frown. They share one path and one stroke.
        cairo_move_to(cr, cx_ - 11, cy_ - 5.0);
        cairo_line_to(cr, cx_ - 5.5, cy_ - 3.0);
        cairo_move_to(cr, cx_ - 2.0, cy_ - 3.2);
        cairo_line_to(cr, cx_ + 3.5, cy_ - 5.2);
        ink::line(canvas_, d_.hairColor.darker(0.2), 1.5);
        break;
    case FaceDetail::Scar:
        cairo_move_to(cr, cx_ + 2.5, cy_ - 6);
        cairo_line_to(cr, cx_ - 1.5, cy_ + 4);
        ink::line(canvas_, Rgb::hex(0xb5485a), 1.0);
        break;
    }
}

void HeadPainter::mask() const {
    cairo_t* cr = canvas_.cr();
    const Rgb& m = d_.maskColor;
    const double y = cy_ - 0.5;
    switch (d_.mask) {
    case Mask::None: break;
    case Mask::Domino:
        cairo_move_to(cr, cx_ - 13, y - 2.5);
        cairo_curve_to(cr, cx_ - 8, y - 5, cx_ + 2, y - 5, cx_ + 6, y - 3);
        cairo_line_to(cr, cx_ + 5, y + 2.5);
        cairo_curve_to(cr, cx_ + 1, y + 4, cx_ - 8, y + 4, cx_ - 13, y + 2.5);
        cairo_close_path(cr);
        // Under the even-odd rule these two ellipses, lying inside the mask outline, become holes.
        // The rule stays set in the Cairo context, so it must go back to winding, or later
        // overlapping shapes would get holes too.
        shapes::ellipse(cr, cx_ - 8, y, 2.2, 1.8);
        shapes::ellipse(cr, cx_ + 0.5, y, 2.2, 1.8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ink::shape(canvas_, m, 0.8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (double x : {cx_ - 8.0, cx_ + 0.5}) {
            shapes::circle(cr, x, y, 1.1);
            ink::flat(canvas_, d_.eyeColor);
        }
        break;
    case Mask::Sunglasses:
        for (double x : {cx_ - 8.2, cx_ + 1.0}) {
            shapes::roundedRect(cr, x - 3.4, y - 2.2, 6.8, 4.4, 1.6);
            ink::shape(canvas_, m, 0.8);
            shapes::roundedRect(cr, x - 2.6, y - 1.6, 2.4, 1.2, 0.6);
            ink::flat(canvas_, palette::kWhite, 0.55);
        }
        // The lenses span cx_ - 11.6 to cx_ - 4.8 and cx_ - 2.4 to cx_ + 4.4, so the bridge fills
        // the gap between them and the arm starts at the rear lens's edge. If a lens moves, these
        // numbers must follow.
        cairo_move_to(cr, cx_ - 4.8, y - 1.0);
        cairo_line_to(cr, cx_ - 2.4, y - 1.0);
        cairo_move_to(cr, cx_ + 4.4, y - 1.0);
        cairo_line_to(cr, cx_ + 12, y + 0.5);
        ink::line(canvas_, m, 1.0);
        break;
    case Mask::Visor:
        shapes::roundedRect(cr, cx_ - 14, y - 3, 21, 6, 3);
        ink::shape(canvas_, m.darker(0.55), 0.8);
        shapes::roundedRect(cr, cx_ - 12.5, y - 1.6, 18, 3.2, 1.6);
        ink::flat(canvas_, m);
        shapes::radialGlow(cr, cx_ - 5, y, 9.0, m, 0.45);
        break;
    // eyes() skipped BigEyes and EyePatches, so their eyes are painted here. FullFace has no
    // branch: its ringed eyes are already on the face.
    case Mask::BigEyes:
    case Mask::FullFace:
    case Mask::EyePatches: {
        // The mask is the face colour itself (skin holds the suit colour); add the details.
        if (d_.mask == Mask::BigEyes) {
            cairo_save(cr);
            clipToFace(0.0);
            for (int i = 0; i < 8; ++i) {
                // Eight spokes, 45 degrees apart, from a hub at (cx_ - 3, cy_ + 1). The farthest
                // point of the disc is about 15 + 3.2 = 18.2 away, so a length of 20 crosses the
                // edge in any direction and the clip cuts it off there.
                const double a = kPi * i / 4.0;
                cairo_move_to(cr, cx_ - 3, cy_ + 1);
                cairo_line_to(cr, cx_ - 3 + 20 * std::cos(a), cy_ + 1 + 20 * std::sin(a));
            }
            for (double ring : {5.5, 10.0, 14.5}) {
                shapes::circle(cr, cx_ - 3, cy_ + 1, ring);
            }
            ink::line(canvas_, m, 0.55, 0.8);
            cairo_restore(cr);
            for (int i = 0; i < 2; ++i) {
                const double x = i == 0 ? cx_ - 8.5 : cx_ + 1.8;
                // Mirrors one outline for both eyes: 1 puts the raised outer corner at x - 4.2 on
                // the front eye, and -1 puts it at x + 4.2 on the rear one.
                const double tilt = i == 0 ? 1.0 : -1.0;
                cairo_move_to(cr, x - 4.2 * tilt, y - 3.5);
                cairo_curve_to(cr, x + 4.5 * tilt, y - 4.5, x + 3.5 * tilt, y + 3.5, x + 0.5 * tilt, y + 3.5);
                cairo_curve_to(cr, x - 2.5 * tilt, y + 3.5, x - 4.5 * tilt, y + 0.5, x - 4.2 * tilt, y - 3.5);
                cairo_close_path(cr);
                ink::shape(canvas_, palette::kWhite, 1.1);
            }
        } else if (d_.mask == Mask::EyePatches) {
            for (double x : {cx_ - 8.0, cx_ + 1.0}) {
                shapes::ellipse(cr, x, y, 3.8, 3.3);
                ink::flat(canvas_, m);
                shapes::ellipse(cr, x, y + 0.2, 1.8, 1.4);
                ink::flat(canvas_, palette::kWhite);
            }
        }
        break;
    }
    case Mask::Faceplate:
        cairo_save(cr);
        clipToFace(0.0);
        // The front edge starts outside the disc and is trimmed by the clip, so the plate follows
        // the face there. Its rear edge stops near cx_ + 7, which leaves the side of the head in
        // the skin colour.
        cairo_move_to(cr, cx_ - 16, cy_ - 7);
        cairo_curve_to(cr, cx_ - 6, cy_ - 9, cx_ + 2, cy_ - 9, cx_ + 6, cy_ - 7);
        cairo_line_to(cr, cx_ + 7, cy_ + 8);
        cairo_curve_to(cr, cx_ + 2, cy_ + 16, cx_ - 10, cy_ + 16, cx_ - 16, cy_ + 10);
        cairo_close_path(cr);
        ink::shape(canvas_, m, 0.9);
        cairo_restore(cr);
        for (double x : {cx_ - 8.0, cx_ + 1.0}) {
            shapes::roundedRect(cr, x - 2.8, y - 0.9, 5.6, 1.9, 0.9);
            ink::flat(canvas_, d_.eyeColor);
            shapes::radialGlow(cr, x, y, 4.5, d_.eyeColor, 0.5);
        }
        cairo_move_to(cr, cx_ - 8, cy_ + 8);
        cairo_line_to(cr, cx_ - 1, cy_ + 8);
        ink::line(canvas_, 0.8, 0.7);
        break;
    case Mask::LowerFace:
        cairo_save(cr);
        clipToFace(0.6);
        // The sides at cx_ - 17 and cx_ + 17 lie outside the clip radius of 15.6, so the cloth is
        // trimmed to the jaw.
        cairo_move_to(cr, cx_ - 17, cy_ + 1);
        cairo_curve_to(cr, cx_ - 8, cy_ + 3, cx_ + 2, cy_ + 2, cx_ + 11, cy_ - 1);
        cairo_line_to(cr, cx_ + 17, cy_ + 17);
        cairo_line_to(cr, cx_ - 17, cy_ + 17);
        cairo_close_path(cr);
        ink::shape(canvas_, m, 0.9);
        cairo_restore(cr);
        break;
    case Mask::Glasses:
        // The rims are stroked without a fill, so the eyes stay visible. The bridge and the arm
        // start on the rims' edges: -8 + 3 = -5, 0.8 - 3 = -2.2 and 0.8 + 3 = 3.8.
        for (double x : {cx_ - 8.0, cx_ + 0.8}) {
            shapes::roundedRect(cr, x - 3.0, y - 2.4, 6.0, 4.6, 1.2);
            ink::line(canvas_, m, 0.9);
        }
        cairo_move_to(cr, cx_ - 5.0, y - 0.8);
        cairo_line_to(cr, cx_ - 2.2, y - 0.8);
        cairo_move_to(cr, cx_ + 3.8, y - 0.8);
        cairo_line_to(cr, cx_ + 11, y + 0.5);
        ink::line(canvas_, m, 0.8);
        break;
    case Mask::Monocle:
        // The circle is built twice, once for the glass and once for the rim, because painting
        // uses up the path. The faint glass tints the eye without hiding it.
        shapes::circle(cr, cx_ - 8, y, 3.1);
        ink::flat(canvas_, palette::kWhite, 0.25);
        shapes::circle(cr, cx_ - 8, y, 3.1);
        ink::line(canvas_, m, 1.0);
        cairo_move_to(cr, cx_ - 8, y + 3.1);
        cairo_curve_to(cr, cx_ - 9, y + 8, cx_ - 4, y + 11, cx_ - 2, y + 15);
        ink::line(canvas_, m, 0.6);
        break;
    }
}

// ---------------------------------------------------------------- hair

// The hair that covers the crown, from a hairline over the brow to behind the ear.
void HeadPainter::hairCap(double hairlineLift) const {
    cairo_t* cr = canvas_.cr();
    // The outline runs 3 beyond the radius at the sides and top, and the clip at 16.6 turns that
    // into a round crown. hairlineLift raises the front of the hairline but not the point at cy_ -
    // 5 towards the ear: a lift of 1.5 starts it at cy_ - 5.5 instead of cy_ - 4. The closing arc
    // needs the clip lifted, so it comes after the restore.
    cairo_save(cr);
    clipToFace(1.6);
    cairo_move_to(cr, cx_ - r_ - 3, cy_ - 4 - hairlineLift);
    cairo_curve_to(cr, cx_ - 8, cy_ - 10 - hairlineLift, cx_ + 2, cy_ - 7 - hairlineLift, cx_ + 7, cy_ - 5);
    cairo_curve_to(cr, cx_ + 9, cy_ - 1, cx_ + 9, cy_ + 2, cx_ + r_ + 3, cy_ + 6);
    cairo_line_to(cr, cx_ + r_ + 3, cy_ - r_ - 3);
    cairo_line_to(cr, cx_ - r_ - 3, cy_ - r_ - 3);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.hairColor);
    cairo_restore(cr);
    // Outline the crown again, since the clip cut the stroke.
    cairo_arc(cr, cx_, cy_, r_ + 1.1, kPi * 1.02, kPi * 2.08);
    ink::line(canvas_, 1.0, 0.9);
}

// Points that sweep up and back from the crown; wide bases overlap into a full mass.
void HeadPainter::spikes(int count, double height, double spread) const {
    cairo_t* cr = canvas_.cr();
    for (int i = 0; i < count; ++i) {
        // Spreads the spikes evenly, with t running from 0 to 1. A single spike takes 0.5, which
        // also avoids dividing by zero.
        const double t = (count == 1) ? 0.5 : static_cast<double>(i) / (count - 1);
        // spread is a fraction of a half turn centred on straight up: 0.7 runs from 1.15 pi to
        // 1.85 pi. The sine makes the middle longest. With height 13 the outer spikes reach 15 +
        // 9.1 = 24.1 and the middle one 28.
        const double a = kPi * (1.5 - spread / 2.0 + spread * t);
        const double reach = r_ + height * (0.7 + 0.3 * std::sin(t * kPi));
        // Tips lean toward the back of the head (right), as if swept by running.
        const double tipA = a + 0.28;
        // The base corners lie 0.5 rad to either side at radius 11, which is 4 inside the disc's
        // edge, so no gap opens between spike and head.
        const double side = 0.5;
        shapes::polygon(cr, {{cx_ + (r_ - 4) * std::cos(a - side), cy_ + (r_ - 4) * std::sin(a - side)},
                             {cx_ + reach * std::cos(tipA), cy_ + reach * std::sin(tipA)},
                             {cx_ + (r_ - 4) * std::cos(a + side), cy_ + (r_ - 4) * std::sin(a + side)}});
        ink::shape(canvas_, d_.hairColor.lighter(0.06 * (i % 2)), 0.9);
    }
}

void HeadPainter::tallSpikes() const {
    // This outline covers the crown itself, so topHair() adds no hair cap. The tallest tip, at cy_
    // - 30.5, is 0.1 below the top of the image, which leaves no room to grow. The points from cx_
    // + 7 back to cx_ - 9 form the hairline.
    cairo_t* cr = canvas_.cr();
    // One swept flame with a sharp widow's peak.
    cairo_move_to(cr, cx_ - 14, cy_ - 4);
    cairo_line_to(cr, cx_ - 16, cy_ - 18);
    cairo_line_to(cr, cx_ - 9, cy_ - 14);
    cairo_line_to(cr, cx_ - 8, cy_ - 29);
    cairo_line_to(cr, cx_ - 1, cy_ - 17);
    cairo_line_to(cr, cx_ + 4, cy_ - 30.5);
    cairo_line_to(cr, cx_ + 7, cy_ - 16);
    cairo_line_to(cr, cx_ + 15, cy_ - 25);
    cairo_line_to(cr, cx_ + 14, cy_ - 9);
    cairo_line_to(cr, cx_ + 20, cy_ - 10);
    cairo_line_to(cr, cx_ + 15, cy_ + 2);
    cairo_line_to(cr, cx_ + 7, cy_ - 6);
    cairo_line_to(cr, cx_ - 3, cy_ - 9);
    cairo_line_to(cr, cx_ - 6, cy_ - 4);
    cairo_line_to(cr, cx_ - 9, cy_ - 8);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.hairColor);
}

void HeadPainter::mohawk() const {
    // Painted without a hair cap, so the sides of the head stay bare. The crest's foot lies within
    // the disc and joins the skin without a gap.
    cairo_t* cr = canvas_.cr();
    cairo_move_to(cr, cx_ - 8, cy_ - 12);
    cairo_line_to(cr, cx_ - 6, cy_ - 24);
    cairo_line_to(cr, cx_ + 2, cy_ - 27);
    cairo_line_to(cr, cx_ + 10, cy_ - 22);
    cairo_line_to(cr, cx_ + 12, cy_ - 9);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.hairColor);
}

void HeadPainter::flattop() const {
    cairo_t* cr = canvas_.cr();
    // The block reaches down to cy_ - 12 and so overlaps the hair cap that topHair() painted
    // before it.
    shapes::roundedRect(cr, cx_ - 14, cy_ - 27, 27, 15, 2, 2, 0, 0);
    ink::shape(canvas_, d_.hairColor);
    cairo_move_to(cr, cx_ - 12, cy_ - 25);
    cairo_line_to(cr, cx_ + 10, cy_ - 25);
    ink::line(canvas_, d_.hairColor.lighter(0.45), 1.0, 0.8);
}

void HeadPainter::curl() const {
    cairo_t* cr = canvas_.cr();
    // An open loop of 1.7 pi, about 306 degrees. hairCap() must come first or its hair could cover
    // the curl.
    cairo_arc(cr, cx_ - 7, cy_ - 9, 2.6, kPi * 0.4, kPi * 2.1);
    ink::line(canvas_, d_.hairColor, 1.3);
}

void HeadPainter::fringe() const {
    cairo_t* cr = canvas_.cr();
    // Long bangs that sweep down over the front eye.
    cairo_move_to(cr, cx_ - 16, cy_ - 10);
    // The longest lock ends at (cx_ - 7, cy_ + 5), below the front eye at (cx_ - 8, cy_ - 0.5).
    // eyes() relies on this and leaves that eye out, so a shorter fringe would bare an empty spot.
    cairo_curve_to(cr, cx_ - 12, cy_ - 22, cx_ + 8, cy_ - 22, cx_ + 6, cy_ - 8);
    cairo_line_to(cr, cx_ + 1, cy_ - 7);
    cairo_line_to(cr, cx_ - 4, cy_ - 1);
    cairo_line_to(cr, cx_ - 7, cy_ + 5);
    cairo_line_to(cr, cx_ - 10, cy_ - 1);
    cairo_line_to(cr, cx_ - 15, cy_ + 3);
    cairo_line_to(cr, cx_ - 14, cy_ - 5);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.hairColor);
}

void HeadPainter::twoHairs() const {
    cairo_t* cr = canvas_.cr();
    for (int i = 0; i < 2; ++i) {
        // The strands start 0.5 inside the disc, at cy_ - 14.5, so they grow out of the scalp. The
        // loop collects both curves, and one stroke after it draws them.
        const double x = cx_ - 2 + i * 4.5;
        cairo_move_to(cr, x, cy_ - r_ + 0.5);
        cairo_curve_to(cr, x - 3, cy_ - r_ - 5, x + 3, cy_ - r_ - 7, x + 1, cy_ - r_ - 9);
    }
    ink::line(canvas_, 0.8, 0.9);
    // A shaved shadow over the ear.
    cairo_save(cr);
    clipToFace(0.0);
    shapes::ellipse(cr, cx_ + 12, cy_ - 3, 5, 4);
    ink::flat(canvas_, Rgb::hex(0x6b6f8a), 0.35);
    cairo_restore(cr);
}

void HeadPainter::buns(bool twin) const {
    cairo_t* cr = canvas_.cr();
    // Twin buns sit 12.5 to either side, and topHair() puts them over the hair cap. The single bun
    // sits towards the back and is painted before the cap, which overlaps its lower part.
    if (twin) {
        for (double x : {cx_ - 12.5, cx_ + 12.5}) {
            shapes::circle(cr, x, cy_ - 13, 5.2);
            ink::shape(canvas_, d_.hairColor);
            // Cloth covers, tied with a ribbon.
            shapes::circle(cr, x, cy_ - 13, 3.6);
            ink::shape(canvas_, palette::kWhite, 0.7);
            cairo_move_to(cr, x - 3, cy_ - 8.5);
            cairo_line_to(cr, x + 3, cy_ - 8.5);
            ink::line(canvas_, Rgb::hex(0xe02424), 1.4);
        }
    } else {
        shapes::circle(cr, cx_ + 8, cy_ - 16.5, 5.5);
        ink::shape(canvas_, d_.hairColor);
    }
}

void HeadPainter::topHair() const {
    // The order of calls within a style decides what overlaps: spiky and messy hair put the cap
    // over the spikes' feet, while short hair lays small tufts over the cap. Tall spikes, the
    // mohawk and the two hairs go without a cap. backHair() has already painted the hanging part
    // of long hair, ponytail and dreads, which share one cap here.
    switch (d_.hair) {
    case Hair::None: break;
    case Hair::Short:
        hairCap(0.0);
        spikes(3, 1.8, 0.45);
        break;
    case Hair::Spiky:
        spikes(5, 13.0, 0.7);
        hairCap(1.5);
        break;
    case Hair::TallSpikes:
        tallSpikes();
        break;
    case Hair::Long:
    case Hair::Ponytail:
    case Hair::Dreads:
        hairCap(1.0);
        break;
    case Hair::Bun:
        buns(false);
        hairCap(0.5);
        break;
    case Hair::TwinBuns:
        hairCap(0.5);
        buns(true);
        break;
    case Hair::Mohawk:
        mohawk();
        break;
    case Hair::Slick:
        hairCap(1.5);
        cairo_arc(canvas_.cr(), cx_ + 1, cy_ - 2, r_ - 3.5, kPi * 1.2, kPi * 1.55);
        ink::line(canvas_, d_.hairColor.lighter(0.5), 1.1, 0.8);
        break;
    case Hair::Curl:
        hairCap(1.0);
        curl();
        break;
    case Hair::Fringe:
        hairCap(1.0);
        fringe();
        break;
    case Hair::Flattop:
        hairCap(0.0);
        flattop();
        break;
    case Hair::TwoHairs:
        twoHairs();
        break;
    case Hair::GreyTemples: {
        hairCap(0.5);
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        clipToFace(0.5);
        // A grey streak above the ear.
        shapes::ellipse(cr, cx_ + 9.5, cy_ - 4.5, 2.6, 3.6);
        ink::flat(canvas_, Rgb::hex(0xdfe3e8));
        cairo_restore(cr);
        break;
    }
    case Hair::Messy:
        spikes(7, 6.0, 1.0);
        hairCap(0.0);
        break;
    }
}

// ---------------------------------------------------------------- headgear

// A helmet shell over the crown, ending at `brim` below the face centre.
void HeadPainter::dome(const Rgb& color, double top, double brim) const {
    cairo_t* cr = canvas_.cr();
    // top is the height of the curve's control points, not of the shell: the apex lies at brim / 4
    // - top * 3 / 4 from the centre. The army helmet's 24 and -3 give -18.75. brim is added to y,
    // so the negative values passed in this code end the shell above the face centre.
    cairo_move_to(cr, cx_ - r_ - 2, cy_ + brim);
    cairo_curve_to(cr, cx_ - r_ - 2, cy_ - top, cx_ + r_ + 2, cy_ - top, cx_ + r_ + 2, cy_ + brim);
    cairo_close_path(cr);
    ink::shape(canvas_, color);
}

void HeadPainter::armyHelmet() const {
    cairo_t* cr = canvas_.cr();
    dome(d_.gearColor, 24, -3);
    // The rim, from cy_ - 4.5 to cy_ - 1.3, covers the flat lower edge that dome() leaves at cy_ -
    // 3.
    shapes::roundedRect(cr, cx_ - r_ - 4, cy_ - 4.5, 2 * r_ + 8, 3.2, 1.6);
    ink::shape(canvas_, d_.gearColor.darker(0.15), 0.8);
    for (int i = 0; i < 6; ++i) {
        shapes::circle(cr, cx_ - 9 + i * 3.6, cy_ - 11 - (i % 2) * 3, 0.9);
        ink::flat(canvas_, d_.gearAccent, 0.9);
    }
    cairo_move_to(cr, cx_ + 12, cy_ - 2);
    cairo_curve_to(cr, cx_ + 8, cy_ + 10, cx_ - 2, cy_ + 14, cx_ - 6, cy_ + 14);
    ink::line(canvas_, d_.gearAccent, 0.9);
}

void HeadPainter::policeCap(bool officer) const {
    cairo_t* cr = canvas_.cr();
    // For an officer the crown rises by 2.5 and widens by 2.5 on both sides, while its lower edge,
    // the band and the visor stay put, so the parts still meet.
    const double lift = officer ? 2.5 : 0.0;
    // Crown, band and visor; the crown flares wider for an officer.
    cairo_move_to(cr, cx_ - 14, cy_ - 10);
    cairo_line_to(cr, cx_ - 18 - lift, cy_ - 21 - lift);
    cairo_curve_to(cr, cx_ - 8, cy_ - 26 - lift, cx_ + 10, cy_ - 26 - lift, cx_ + 17 + lift, cy_ - 20 - lift);
    cairo_line_to(cr, cx_ + 14, cy_ - 10);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.gearColor);
    shapes::roundedRect(cr, cx_ - 14.5, cy_ - 12.5, 29, 4.5, 1.0);
    ink::shape(canvas_, d_.gearColor.darker(0.4), 0.8);
    cairo_move_to(cr, cx_ - 12, cy_ - 9);
    cairo_curve_to(cr, cx_ - 17, cy_ - 9, cx_ - 21, cy_ - 7.5, cx_ - 21, cy_ - 6.5);
    cairo_curve_to(cr, cx_ - 16, cy_ - 6, cx_ - 12, cy_ - 7, cx_ - 8, cy_ - 8);
    cairo_close_path(cr);
    ink::shape(canvas_, palette::kBlack, 0.8);
    if (officer) {
        shapes::star(cr, cx_ - 6, cy_ - 18, 3.2, 1.4, 5, 0.0);
    } else {
        shapes::star(cr, cx_ - 6, cy_ - 17, 2.8, 1.3, 6, 0.0);
    }
    ink::shape(canvas_, d_.gearAccent, 0.6);
}

void HeadPainter::fireHelmet() const {
    cairo_t* cr = canvas_.cr();
    // backGear() has already painted the long rear brim; the shell and its front follow here.
    dome(d_.gearColor, 25, -4);
    // Ridge and front shield.
    cairo_move_to(cr, cx_ - 4, cy_ - 21);
    cairo_curve_to(cr, cx_ + 4, cy_ - 22, cx_ + 11, cy_ - 17, cx_ + 14, cy_ - 9);
    ink::line(canvas_, d_.gearColor.lighter(0.3), 1.6);
    shapes::roundedRect(cr, cx_ - 13, cy_ - 19, 8, 10, 2.5);
    ink::shape(canvas_, d_.gearAccent, 0.8);
    shapes::star(cr, cx_ - 9, cy_ - 14, 2.6, 1.1, 4, 0.0);
    ink::flat(canvas_, d_.gearColor);
    cairo_move_to(cr, cx_ - 20, cy_ - 4);
    cairo_line_to(cr, cx_ + 8, cy_ - 4);
    ink::line(canvas_, d_.gearColor.darker(0.3), 2.2);
}

void HeadPainter::bearskin() const {
    cairo_t* cr = canvas_.cr();
    // Tall fur: a column of bumps.
    for (int i = 0; i < 9; ++i) {
        const double y = cy_ - 6 - i * 3.0;
        const double half = 14.5 - std::pow(std::max(0, i - 4), 2) * 0.9;
        for (int j = -1; j <= 1; j += 2) {
            shapes::circle(cr, cx_ + 1 + j * (half - 3), y, 3.6);
        }
        shapes::circle(cr, cx_ + 1, y, half - 2);
    }
    ink::shape(canvas_, d_.gearColor, 0.0);
    shapes::ellipse(cr, cx_ + 1, cy_ - 17, 14.5, 16);
    ink::shape(canvas_, d_.gearColor);
    // Ten short hairs at scattered spots. fmod wraps the multiples into an area 18 wide and 20
    // high, so the scatter is the same on each run: for i = 3, 21.9 wraps to 3.9 and 15.3 stays as
    // it is.
    for (int i = 0; i < 10; ++i) {
        const double a = i * 0.61;
        cairo_move_to(cr, cx_ - 8 + std::fmod(i * 7.3, 18), cy_ - 28 + std::fmod(i * 5.1, 20));
        cairo_rel_line_to(cr, std::cos(a) * 2, std::sin(a) * 2 + 1);
    }
    ink::line(canvas_, d_.gearColor.lighter(0.25), 0.7, 0.8);
    // Chin strap.
    cairo_move_to(cr, cx_ + 13, cy_ - 2);
    cairo_curve_to(cr, cx_ + 9, cy_ + 12, cx_ - 4, cy_ + 14, cx_ - 9, cy_ + 10);
    ink::line(canvas_, d_.gearAccent, 1.2);
}

void HeadPainter::unicorn() const {
    cairo_t* cr = canvas_.cr();
    // Ears, then the golden spiral horn rising from the brow.
    shapes::polygon(cr, {{cx_ + 2, cy_ - 13}, {cx_ + 6, cy_ - 22}, {cx_ + 9, cy_ - 11}});
    ink::shape(canvas_, d_.skin, 0.8);
    shapes::polygon(cr, {{cx_ - 9.5, cy_ - 10.5}, {cx_ - 15, cy_ - 29.5}, {cx_ - 3.5, cy_ - 13}});
    ink::shape(canvas_, d_.gearColor, 0.9);
    for (int i = 1; i <= 3; ++i) {
        // Rings at a quarter, half and three quarters of the horn. The centre moves from base to
        // tip while the half-width shrinks from 2.25 to 1.5 and 0.75, so the rings fit the taper.
        // Their two ends differ in height, which slants them like a spiral.
        const double t = i / 4.0;
        const double x = cx_ - 6.5 - 8.5 * t;
        const double y = cy_ - 12 - 17 * t;
        cairo_move_to(cr, x - 3.0 * (1 - t), y + 1.2);
        cairo_line_to(cr, x + 3.0 * (1 - t), y - 1.0);
    }
    ink::line(canvas_, d_.gearColor.darker(0.35), 0.8);
    // A forelock of mane over the brow.
    cairo_move_to(cr, cx_ - 2, cy_ - 15);
    cairo_curve_to(cr, cx_ + 6, cy_ - 18, cx_ + 12, cy_ - 12, cx_ + 13, cy_ - 4);
    cairo_curve_to(cr, cx_ + 8, cy_ - 9, cx_ + 3, cy_ - 11, cx_ - 2, cy_ - 15);
    ink::shape(canvas_, d_.gearAccent, 0.8);
}

void HeadPainter::pillbox() const {
    cairo_t* cr = canvas_.cr();
    // The cap ends at cy_ - 13, which is 2 below the top of the disc, so it sits on the head
    // instead of floating.
    shapes::roundedRect(cr, cx_ - 7, cy_ - 21, 14, 8, 2.5);
    ink::shape(canvas_, d_.gearColor);
    shapes::roundedRect(cr, cx_ - 7, cy_ - 16, 14, 2.4, 1.0);
    ink::flat(canvas_, d_.gearAccent);
}

void HeadPainter::nurseCap() const {
    cairo_t* cr = canvas_.cr();
    shapes::polygon(cr, {{cx_ - 11, cy_ - 12}, {cx_ - 8, cy_ - 22}, {cx_ + 9, cy_ - 22}, {cx_ + 12, cy_ - 12}});
    ink::shape(canvas_, d_.gearColor);
    // Two bars, both centred on (cx_ - 0.5, cy_ - 17), fill as one cross. This relies on the
    // winding rule: under even-odd the square where they cross would stay empty.
    cairo_rectangle(cr, cx_ - 2.0, cy_ - 21, 3.0, 8.0);
    cairo_rectangle(cr, cx_ - 4.5, cy_ - 18.5, 8.0, 3.0);
    ink::flat(canvas_, d_.gearAccent);
}

void HeadPainter::spaceHelmet() const {
    cairo_t* cr = canvas_.cr();
    // The globe is centred 3 above the face with a radius of 20.5, which leaves 1.5 to the left
    // and right edges of the image for the rim. Its lower end, at cy_ + 17.5, falls outside the
    // image, and the collar covers the place where it is cut.
    const double hy = cy_ - 3.0;
    const double hr = r_ + 5.5;
    shapes::circle(cr, cx_, hy, hr);
    ink::flat(canvas_, d_.gearColor, 0.28);
    // A bright reflection across the glass.
    cairo_arc(cr, cx_, hy, hr - 3.0, kPi * 1.1, kPi * 1.45);
    ink::line(canvas_, palette::kWhite, 2.2, 0.85);
    shapes::circle(cr, cx_ + 7, hy - 11, 1.3);
    ink::flat(canvas_, palette::kWhite, 0.9);
    shapes::circle(cr, cx_, hy, hr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, d_.gearAccent.r, d_.gearAccent.g, d_.gearAccent.b, 1.0);
    // Keeps the circle's path so that the next call can draw a thinner ring over the middle of the
    // accent one.
    cairo_stroke_preserve(cr);
    ink::line(canvas_, 0.8, 0.9);
    // The collar ring where the helmet meets the suit.
    shapes::roundedRect(cr, cx_ - 14, cy_ + 12.2, 28, 3.6, 1.8);
    ink::shape(canvas_, d_.gearAccent, 0.8);
}

void HeadPainter::hardHat() const {
    cairo_t* cr = canvas_.cr();
    dome(d_.gearColor, 22, -8);
    // The brim reaches 5 past the face radius in front but 3 at the back, which turns the hat the
    // way the face looks. It covers the dome's flat edge at cy_ - 8.
    shapes::roundedRect(cr, cx_ - r_ - 5, cy_ - 10.5, 2 * r_ + 8, 3.4, 1.7);
    ink::shape(canvas_, d_.gearColor, 0.8);
    shapes::roundedRect(cr, cx_ - 2, cy_ - 24, 4, 14, 2);
    ink::shape(canvas_, d_.gearAccent, 0.7);
}

void HeadPainter::speedCowl() const {
    cairo_t* cr = canvas_.cr();
    // The cowl covers everything but the lower face.
    shapes::circle(cr, cx_, cy_, r_ + 0.6);
    // Under the even-odd rule this ellipse cuts an opening for mouth and chin. It starts at cy_ +
    // 0.5, so the cowl covers most of what eyes() painted, and white and pupil are painted again
    // below.
    shapes::ellipse(cr, cx_ - 5, cy_ + 7, 9.5, 6.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ink::shape(canvas_, d_.gearColor);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double x : {cx_ - 8.0, cx_ + 0.5}) {
        shapes::ellipse(cr, x, cy_ - 0.5, 2.9, 2.1);
        ink::flat(canvas_, palette::kWhite);
        shapes::ellipse(cr, x, cy_ - 0.3, 1.3, 1.6);
        ink::flat(canvas_, d_.eyeColor);
    }
    // Lightning wing at the ear.
    shapes::polygon(cr, {{cx_ + 9, cy_ + 4}, {cx_ + 15, cy_ - 6}, {cx_ + 13, cy_ - 6}, {cx_ + 20, cy_ - 17},
                         {cx_ + 12, cy_ - 8}, {cx_ + 14, cy_ - 8}, {cx_ + 7, cy_ + 1}});
    ink::shape(canvas_, d_.gearAccent, 0.8);
}

void HeadPainter::robotHead() const {
    cairo_t* cr = canvas_.cr();
    // face() calls this in place of the skin disc. The antenna goes first so that the case covers
    // its foot, which ends 0.5 below the case's top edge.
    cairo_move_to(cr, cx_ + 4, cy_ - 14);
    cairo_line_to(cr, cx_ + 4, cy_ - 24);
    ink::line(canvas_, d_.gearColor.darker(0.3), 1.4);
    shapes::circle(cr, cx_ + 4, cy_ - 25.5, 2.4);
    ink::shape(canvas_, d_.gearAccent, 0.7);
    shapes::roundedRect(cr, cx_ - 14, cy_ - 14.5, 28, 29.5, 6);
    ink::shape(canvas_, d_.gearColor);
    // Visor, grille and an ear bolt.
    shapes::roundedRect(cr, cx_ - 14, cy_ - 5, 19, 7, 3.5);
    ink::shape(canvas_, palette::kBlack, 0.8);
    shapes::roundedRect(cr, cx_ - 12.5, cy_ - 3, 15, 3, 1.5);
    ink::flat(canvas_, d_.gearAccent);
    shapes::radialGlow(cr, cx_ - 5, cy_ - 1.5, 9.0, d_.gearAccent, 0.5);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx_ - 10, cy_ + 6 + i * 2.4);
        cairo_line_to(cr, cx_ - 2, cy_ + 6 + i * 2.4);
    }
    ink::line(canvas_, 0.8, 0.6);
    shapes::circle(cr, cx_ + 10, cy_ + 2, 3.2);
    ink::shape(canvas_, d_.gearColor.darker(0.2), 0.8);
}

void HeadPainter::hoodFront() const {
    cairo_t* cr = canvas_.cr();
    // The hood's rim frames the face.
    cairo_move_to(cr, cx_ - 16, cy_ + 3);
    // Completes the hood begun in backGear(). The path goes over the outside from front to back,
    // then returns along an inner curve, so it encloses a rim and leaves the face open.
    cairo_curve_to(cr, cx_ - 18, cy_ - 19, cx_ + 12, cy_ - 21, cx_ + 14, cy_ + 2);
    cairo_curve_to(cr, cx_ + 14, cy_ + 9, cx_ + 12, cy_ + 14, cx_ + 9, cy_ + 15.4);
    cairo_line_to(cr, cx_ + 6, cy_ + 15.4);
    cairo_curve_to(cr, cx_ + 9, cy_ + 6, cx_ + 9, cy_ - 13, cx_ - 4, cy_ - 13);
    cairo_curve_to(cr, cx_ - 12, cy_ - 13, cx_ - 14, cy_ - 5, cx_ - 13, cy_ + 3);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.gearColor);
    cairo_move_to(cr, cx_ - 13, cy_ + 2);
    cairo_curve_to(cr, cx_ - 14, cy_ - 10, cx_ + 6, cy_ - 16, cx_ + 8, cy_ + 2);
    ink::line(canvas_, d_.gearAccent, 0.9, 0.9);
}

void HeadPainter::bandana() const {
    cairo_t* cr = canvas_.cr();
    cairo_save(cr);
    // Works like hairCap(): an oversized shape trimmed by a clip, then an arc drawn after the
    // restore to replace the outline that the clip cut. The tails come from backGear().
    clipToFace(1.4);
    cairo_move_to(cr, cx_ - r_ - 3, cy_ - 4);
    cairo_curve_to(cr, cx_ - 8, cy_ - 9, cx_ + 4, cy_ - 9, cx_ + r_ + 3, cy_ - 4);
    cairo_line_to(cr, cx_ + r_ + 3, cy_ - r_ - 3);
    cairo_line_to(cr, cx_ - r_ - 3, cy_ - r_ - 3);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.gearColor);
    for (int i = 0; i < 5; ++i) {
        shapes::circle(cr, cx_ - 9 + i * 4.5, cy_ - 11 - (i % 2) * 2.5, 0.9);
    }
    ink::flat(canvas_, palette::kWhite, 0.85);
    cairo_restore(cr);
    cairo_arc(cr, cx_, cy_, r_ + 0.9, kPi * 1.1, kPi * 1.95);
    ink::line(canvas_, 1.0, 0.9);
}

void HeadPainter::wingedHelmet() const {
    cairo_t* cr = canvas_.cr();
    dome(d_.gearColor, 24, -5);
    cairo_move_to(cr, cx_ - 14, cy_ - 5.5);
    cairo_line_to(cr, cx_ + 14, cy_ - 5.5);
    ink::line(canvas_, d_.gearColor.darker(0.3), 1.6);
    // A feathered wing over the ear, sweeping back.
    for (int i = 0; i < 3; ++i) {
        // Three feathers from top to bottom, the later ones slightly darker so that their edges
        // show where they overlap. The tips are at cy_ - 23, cy_ - 17 and cy_ - 11.
        cairo_move_to(cr, cx_ + 8, cy_ - 8 + i * 2.5);
        cairo_curve_to(cr, cx_ + 14, cy_ - 18 + i * 4, cx_ + 19, cy_ - 22 + i * 5, cx_ + 21, cy_ - 23 + i * 6);
        cairo_curve_to(cr, cx_ + 17, cy_ - 13 + i * 5, cx_ + 14, cy_ - 7 + i * 3, cx_ + 10, cy_ - 4 + i * 2);
        cairo_close_path(cr);
        ink::shape(canvas_, d_.gearAccent.darker(0.06 * i), 0.8);
    }
}

void HeadPainter::band(const Rgb& color, double y, double height) const {
    cairo_t* cr = canvas_.cr();
    cairo_save(cr);
    clipToFace(0.8);
    // y is a reference height, not the top edge: the middle of the curve rises to about y - 0.6,
    // while the ends drop to y + 1.5 in front and y + 2.5 at the back. The lower edge repeats the
    // curve, shifted by height. The ends lie past the clip and are trimmed to the head.
    cairo_move_to(cr, cx_ - r_ - 2, y + 1.5);
    cairo_curve_to(cr, cx_ - 6, y - 1.5, cx_ + 6, y - 1.5, cx_ + r_ + 2, y + 2.5);
    cairo_line_to(cr, cx_ + r_ + 2, y + 2.5 + height);
    cairo_curve_to(cr, cx_ + 6, y - 1.5 + height, cx_ - 6, y - 1.5 + height, cx_ - r_ - 2, y + 1.5 + height);
    cairo_close_path(cr);
    ink::shape(canvas_, color, 0.8);
    cairo_restore(cr);
}

void HeadPainter::bandTails(const Rgb& color, double y) const {
    cairo_t* cr = canvas_.cr();
    // Both tails go into one path and are painted together. Their roots start inside the disc and
    // get covered by the face, as if tied behind the head. The tips at cx_ + 21.5 stop 0.5 short
    // of the image's edge.
    cairo_move_to(cr, cx_ + 13, y);
    cairo_curve_to(cr, cx_ + 17, y + 1, cx_ + 19, y + 5, cx_ + 21.5, y + 10);
    cairo_line_to(cr, cx_ + 19, y + 10);
    cairo_curve_to(cr, cx_ + 17, y + 6, cx_ + 15, y + 4, cx_ + 12, y + 3);
    cairo_close_path(cr);
    cairo_move_to(cr, cx_ + 13, y + 1);
    cairo_curve_to(cr, cx_ + 18, y + 2, cx_ + 20, y + 2, cx_ + 21.5, y + 1);
    cairo_line_to(cr, cx_ + 21.5, y + 4);
    cairo_curve_to(cr, cx_ + 18, y + 4.5, cx_ + 15, y + 4, cx_ + 12, y + 3.5);
    cairo_close_path(cr);
    ink::shape(canvas_, color, 0.8);
}

void HeadPainter::tiara() const {
    cairo_t* cr = canvas_.cr();
    band(d_.gearColor, cy_ - 10.5, 2.6);
    shapes::polygon(cr, {{cx_ - 10, cy_ - 9}, {cx_ - 6, cy_ - 17}, {cx_ - 2, cy_ - 9}});
    ink::shape(canvas_, d_.gearColor, 0.8);
    shapes::star(cr, cx_ - 6, cy_ - 11.5, 2.4, 1.0, 5, 0.0);
    ink::flat(canvas_, d_.gearAccent);
}

void HeadPainter::foreheadPlate() const {
    cairo_t* cr = canvas_.cr();
    band(d_.gearColor, cy_ - 9.0, 4.0);
    // The plate is centred on cx_ - 6.5, over the front of the brow, and the open arc below uses
    // the same centre, so move them together.
    shapes::roundedRect(cr, cx_ - 12, cy_ - 9.5, 11, 5.2, 1.2);
    ink::shape(canvas_, d_.gearAccent, 0.8);
    cairo_arc(cr, cx_ - 6.5, cy_ - 7.0, 1.4, 0.0, kPi * 1.6);
    ink::line(canvas_, d_.gearAccent.darker(0.5), 0.6);
}

void HeadPainter::earedCowl() const {
    cairo_t* cr = canvas_.cr();
    // The ears are painted before the cowl so that it covers their feet.
    shapes::polygon(cr, {{cx_ - 10, cy_ - 10}, {cx_ - 11, cy_ - 24}, {cx_ - 4, cy_ - 13}});
    shapes::polygon(cr, {{cx_ + 3, cy_ - 13}, {cx_ + 8, cy_ - 25}, {cx_ + 11, cy_ - 10}});
    ink::shape(canvas_, d_.gearColor, 0.9);
    // Cowl over the upper face, leaving mouth and chin.
    shapes::circle(cr, cx_, cy_, r_ + 0.6);
    cairo_move_to(cr, cx_ - 17, cy_ + 3);
    cairo_curve_to(cr, cx_ - 10, cy_ + 2, cx_ - 4, cy_ + 3, cx_ + 2, cy_ + 2);
    cairo_line_to(cr, cx_ + 5, cy_ + 17);
    cairo_line_to(cr, cx_ - 17, cy_ + 17);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    ink::shape(canvas_, d_.gearColor, 0.0);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shapes::circle(cr, cx_, cy_, r_ + 0.6);
    ink::line(canvas_, 1.0, 0.9);
    // The cowl has covered the eyes painted by eyes(), so white slits go on top of it.
    for (double x : {cx_ - 8.0, cx_ + 0.5}) {
        shapes::polygon(cr, {{x - 3, cy_ - 1}, {x + 2.8, cy_ - 2.2}, {x + 2, cy_ + 0.6}, {x - 2.4, cy_ + 0.6}});
        ink::flat(canvas_, palette::kWhite);
    }
}

void HeadPainter::flameSkull() const {
    cairo_t* cr = canvas_.cr();
    // Flames first, licking up and back.
    const Rgb outer = d_.gearColor;
    const Rgb inner = d_.gearAccent;
    for (int layer = 0; layer < 2; ++layer) {
        // Two layers of five tongues: the inner one is scaled by 0.6, so the outer colour shows
        // around it. For i = 0 the tips are at cy_ - 26 and cy_ - 22. A layer is gathered into one
        // path and painted once, and the skull then goes over the flames.
        const double grow = layer == 0 ? 1.0 : 0.6;
        for (int i = 0; i < 5; ++i) {
            const double x = cx_ - 12 + i * 6.0;
            const double tip = cy_ - 16 - (10 + (i % 2) * 6) * grow;
            cairo_move_to(cr, x - 5 * grow, cy_ - 6);
            cairo_curve_to(cr, x - 4 * grow, cy_ - 14, x + 4 * grow, tip + 6, x + 4 * grow, tip);
            cairo_curve_to(cr, x + 7 * grow, cy_ - 14, x + 6 * grow, cy_ - 9, x + 5 * grow, cy_ - 6);
            cairo_close_path(cr);
        }
        ink::shape(canvas_, layer == 0 ? outer : inner, layer == 0 ? 0.8 : 0.0);
    }
    shapes::radialGlow(cr, cx_, cy_ - 10, 20, inner, 0.45);
    // The skull: a rounded cranium and a narrower jaw.
    shapes::circle(cr, cx_, cy_ - 2, r_ - 1);
    ink::shape(canvas_, d_.skin);
    shapes::roundedRect(cr, cx_ - 10, cy_ + 4, 17, 10, 3);
    ink::shape(canvas_, d_.skin);
    for (double x : {cx_ - 8.0, cx_ + 1.5}) {
        shapes::ellipse(cr, x, cy_ - 1, 3.6, 3.9);
        ink::flat(canvas_, palette::kBlack);
        shapes::circle(cr, x, cy_ - 1, 1.2);
        ink::flat(canvas_, inner);
    }
    shapes::polygon(cr, {{cx_ - 4.5, cy_ + 3}, {cx_ - 2.5, cy_ + 6}, {cx_ - 6.5, cy_ + 6}});
    ink::flat(canvas_, palette::kBlack);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, cx_ - 8 + i * 3.2, cy_ + 9);
        cairo_line_to(cr, cx_ - 8 + i * 3.2, cy_ + 13);
    }
    ink::line(canvas_, 0.8, 0.8);
}

void HeadPainter::hunterMask() const {
    cairo_t* cr = canvas_.cr();
    // A metal plate over the front of the face, with slit eyes and tusks.
    cairo_save(cr);
    clipToFace(0.0);
    // face() has already painted the skin disc, and the part behind the plate's rear edge, near
    // cx_ + 7, stays visible. The plate is clipped to the disc, but the slits and tusks come after
    // the restore, so the tusks can stick out past the jaw.
    cairo_move_to(cr, cx_ - 17, cy_ - 9);
    cairo_curve_to(cr, cx_ - 6, cy_ - 12, cx_ + 2, cy_ - 11, cx_ + 7, cy_ - 8);
    cairo_line_to(cr, cx_ + 6, cy_ + 9);
    cairo_curve_to(cr, cx_ + 1, cy_ + 15, cx_ - 12, cy_ + 15, cx_ - 17, cy_ + 8);
    cairo_close_path(cr);
    ink::shape(canvas_, d_.gearColor, 0.9);
    cairo_restore(cr);
    cairo_move_to(cr, cx_ - 13, cy_ - 1);
    cairo_line_to(cr, cx_ - 3, cy_ + 0.5);
    cairo_move_to(cr, cx_ - 1, cy_ + 0.5);
    cairo_line_to(cr, cx_ + 5, cy_ - 1);
    ink::line(canvas_, palette::kBlack, 1.6);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? cx_ - 12 : cx_ + 3;
        shapes::polygon(cr, {{x, cy_ + 8}, {x + 2.5, cy_ + 8}, {x + 1.2 - side * 2.5, cy_ + 16}});
        ink::shape(canvas_, Rgb::hex(0xf0ead6), 0.6);
    }
    // Three red targeting dots.
    for (int i = 0; i < 3; ++i) {
        // Starts straight up and steps by a third of a turn, giving a triangle around (cx_ - 5,
        // cy_ - 7) with its point on top.
        const double a = -kPi / 2.0 + i * 2.0 * kPi / 3.0;
        shapes::circle(cr, cx_ - 5 + 2.0 * std::cos(a), cy_ - 7 + 2.0 * std::sin(a), 0.8);
        ink::flat(canvas_, d_.gearAccent);
    }
    shapes::radialGlow(cr, cx_ - 5, cy_ - 7, 5, d_.gearAccent, 0.5);
}

void HeadPainter::headgear() const {
    // The first four cases add nothing, since face() has painted three of them already. There is
    // no default, so compilers that check enum switches can report a value left out. A new kind
    // may also need entries in backGear(), ear(), hidesHair() and hidesFace().
    switch (d_.headgear) {
    case Headgear::None:
    case Headgear::RobotHead:
    case Headgear::FlameSkull:
    case Headgear::HunterMask: break;
    case Headgear::ArmyHelmet: armyHelmet(); break;
    case Headgear::PoliceCap: policeCap(false); break;
    case Headgear::PeakedCap: policeCap(true); break;
    case Headgear::FireHelmet: fireHelmet(); break;
    case Headgear::Bearskin: bearskin(); break;
    case Headgear::UnicornHorn: unicorn(); break;
    case Headgear::Pillbox: pillbox(); break;
    case Headgear::NurseCap: nurseCap(); break;
    case Headgear::SpaceHelmet: spaceHelmet(); break;
    case Headgear::HardHat: hardHat(); break;
    case Headgear::SpeedCowl: speedCowl(); break;
    case Headgear::Hood: hoodFront(); break;
    case Headgear::Bandana: bandana(); break;
    case Headgear::WingedHelmet: wingedHelmet(); break;
    case Headgear::Tiara: tiara(); break;
    case Headgear::Headband:
        band(d_.gearColor, cy_ - 9.5, 3.6);
        break;
    case Headgear::ForeheadPlate: foreheadPlate(); break;
    case Headgear::EaredCowl: earedCowl(); break;
    case Headgear::Crown: {
        cairo_t* cr = canvas_.cr();
        // The lower corners, at cy_ - 11, lie just inside the disc, so the crown sits on the head.
        // Its middle point is the highest, at cy_ - 22.
        shapes::polygon(cr, {{cx_ - 10, cy_ - 11}, {cx_ - 11, cy_ - 20}, {cx_ - 5, cy_ - 15}, {cx_, cy_ - 22},
                             {cx_ + 5, cy_ - 15}, {cx_ + 11, cy_ - 20}, {cx_ + 10, cy_ - 11}});
        ink::shape(canvas_, d_.gearColor, 0.8);
        break;
    }
    }
}

} // namespace art
