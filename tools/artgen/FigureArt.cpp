/*
 * Paints the picture set of the player characters and hands it to the asset writer. paint() sizes
 * six canvases from FigureLayout and lets the head, torso and limb painters fill them;
 * writeRoster() repeats that for each design and keeps the canvases for its caller. The glow and
 * hit-box pictures depend on FigureLayout and not on a design, so one set serves the whole roster.
 */
#include "FigureArt.h"

#include <functional>
#include <string>

#include "CharacterRoster.h"
#include "FigureLayout.h"
#include "HeadPainter.h"
#include "LimbPainter.h"
#include "Palette.h"
#include "Shapes.h"
#include "TorsoPainter.h"

namespace art {

namespace {

Canvas canvasFor(PartSize size) { return Canvas(size.width, size.height); }

// A soft white halo the size of a part plus a margin, blurred from its silhouette.
Canvas glowFor(PartSize part, double margin, const std::function<void(cairo_t*, double)>& silhouette) {
    // The margin is cut to whole pixels and used twice, to enlarge the image on both sides and to
    // shift the silhouette, so the part's own area stays centred. With 7, the 44 x 46 head gets a
    // 58 x 60 image. The blur needs this border to fade out in.
    const int pad = static_cast<int>(margin);
    Canvas glow(part.width + 2 * pad, part.height + 2 * pad);
    silhouette(glow.cr(), pad);
    glow.fill(palette::kNeonWhite, 1.0);
    glow.blur(3);
    return glow;
}

} // namespace

FigureParts FigureArt::paint(const CharacterDesign& design) {
    // The order must match the members of FigureParts: the canvases share one type, so a swapped
    // pair would still compile.
    FigureParts parts{canvasFor(FigureLayout::kHead),     canvasFor(FigureLayout::kBody),
                      canvasFor(FigureLayout::kUpperArm), canvasFor(FigureLayout::kLowerArm),
                      canvasFor(FigureLayout::kUpperLeg), canvasFor(FigureLayout::kLowerLeg)};
    HeadPainter(parts.head, design).paint();
    TorsoPainter(parts.body, design).paint();
    const LimbPainter limbs(design);
    limbs.upperArm(parts.upperArm);
    limbs.lowerArm(parts.lowerArm);
    limbs.upperLeg(parts.upperLeg);
    limbs.lowerLeg(parts.lowerLeg);
    return parts;
}

std::vector<FigureParts> FigureArt::writeRoster(AssetWriter& out) {
    std::vector<FigureParts> roster;
    const auto& designs = CharacterRoster::designs();
    for (size_t i = 0; i < designs.size(); ++i) {
        FigureParts parts = paint(designs[i]);
        // The design's index becomes the file number, so reordering the roster renames the
        // pictures. The writes must come before the move below, which takes the canvases out of
        // parts.
        const std::string prefix = std::to_string(i) + "-player-";
        out.write(prefix + "head.png", parts.head);
        out.write(prefix + "body.png", parts.body);
        out.write(prefix + "uarm.png", parts.upperArm);
        out.write(prefix + "larm.png", parts.lowerArm);
        out.write(prefix + "uleg.png", parts.upperLeg);
        out.write(prefix + "lleg.png", parts.lowerLeg);
        roster.push_back(std::move(parts));
    }
    return roster;
}

void FigureArt::writeGlowOutlines(AssetWriter& out) {
    constexpr double kMargin = 7.0;
    out.write("player-head-glow.png", glowFor(FigureLayout::kHead, kMargin, [](cairo_t* cr, double pad) {
                  shapes::circle(cr, pad + FigureLayout::kFaceX, pad + FigureLayout::kFaceY,
                                 FigureLayout::kFaceRadius + 2.0);
              }));
    out.write("player-body-glow.png", glowFor(FigureLayout::kBody, kMargin, [](cairo_t* cr, double pad) {
                  shapes::roundedRect(cr, pad - 1, pad - 1, FigureLayout::kBody.width + 2,
                                      FigureLayout::kBody.height + 2, 7.0);
              }));
    out.write("player-arm-glow.png", glowFor(FigureLayout::kUpperArm, kMargin, [](cairo_t* cr, double pad) {
                  const double x = pad + FigureLayout::kUpperArm.width / 2.0;
                  shapes::capsule(cr, x, pad + 4.0, x, pad + FigureLayout::kUpperArm.height - 4.0, 5.5);
              }));
    out.write("player-leg-glow.png", glowFor(FigureLayout::kUpperLeg, kMargin, [](cairo_t* cr, double pad) {
                  const double x = pad + FigureLayout::kUpperLeg.width / 2.0;
                  shapes::capsule(cr, x, pad + 5.0, x, pad + FigureLayout::kUpperLeg.height - 5.0, 6.5);
              }));
}

void FigureArt::writeHitBox(AssetWriter& out) {
    // Never shown in play; the faint box marks the collision area (its middle
    // half in width) for anyone who unhides it while tuning.
    const PartSize box = FigureLayout::kHitBox;
    Canvas canvas(box.width, box.height);
    cairo_rectangle(canvas.cr(), box.width * 0.25 + 0.5, 0.5, box.width * 0.5 - 1.0, box.height - 1.0);
    canvas.fillPreserve(palette::kNeonCyan, 0.18);
    canvas.stroke(palette::kNeonCyan, 1.0, 0.8);
    out.write("player4.png", canvas);
}

} // namespace art
