// artgen: draws every picture the game reads by name into one folder.
//
//   artgen --out DIR --review DIR --ui-font FILE --banner-font FILE
//
// --out gets the game's images; --review gets pictures for people only (the
// contact sheet of all characters, a stage mock-up, the tile sheet).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "BackdropArt.h"
#include "ContactSheet.h"
#include "EffectArt.h"
#include "FigureArt.h"
#include "FontFace.h"
#include "Gallery.h"
#include "HazardArt.h"
#include "IconArt.h"
#include "PickupArt.h"
#include "ScenePreview.h"
#include "TileArt.h"
#include "TutorialArt.h"
#include "UiArt.h"

namespace {

// A field left empty means the option was not given; parseOptions() rejects the run unless all
// four are filled.
struct Options {
    std::string out;
    std::string review;
    std::string uiFont;
    std::string bannerFont;
};

// Reads the command line as key/value pairs into options and returns false after printing why it
// cannot go on. A key given twice keeps its last value.
bool parseOptions(int argc, char** argv, Options& options) {
    // Testing i + 1 keeps argv[i + 1] inside the array: with argc 4 the loop reads arguments 1 and
    // 2 and stops before 3, which has no partner.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--out") {
            options.out = value;
        } else if (key == "--review") {
            options.review = value;
        } else if (key == "--ui-font") {
            options.uiFont = value;
        } else if (key == "--banner-font") {
            options.bannerFont = value;
        } else {
            std::cerr << "artgen: unknown option " << key << "\n";
            return false;
        }
    }
    // This catches options that were never named as well as ones passed as an empty string.
    if (options.out.empty() || options.review.empty() || options.uiFont.empty() || options.bannerFont.empty()) {
        std::cerr << "usage: artgen --out DIR --review DIR --ui-font FILE --banner-font FILE\n";
        return false;
    }
    return true;
}

// Everything but the character parts, for the review gallery.
std::vector<std::string> galleryNames() {
    // The names are listed by hand and have to match the ones the writers in main() use. A new
    // picture joins the gallery only once its name is added here.
    return {"spike-body.png", "spike-eye-red.png", "spike-eye.png", "spike-glow.png", "rover-body.png",
            "rover-leg.png", "spinner-body.png", "stomper-body.png", "gem.png", "gem-glow.png",
            "trophy-color.png", "exitkey-1.png", "exitkey-2.png", "exitkey-3.png", "exitkey-4.png",
            "portal.png", "portal-glow.png", "explosion-ring.png", "explosion-flash.png", "explosion-ball.png",
            "trail-glow.png", "rainbow-glow.png", "sparkle-bubble.png", "sparkle-scross.png",
            "sparkle-ncross.png", "sparkle-star.png", "sparkle-heart.png", "sparkle-lines.png",
            "player-head-glow.png", "player-body-glow.png", "player-arm-glow.png", "player-leg-glow.png",
            "player4.png", "btnLeft.png", "btnExit.png", "stage-select-block.png",
            "stage-select-badge-clear.png", "stage-select-badge-gem.png", "stage-select-badge-trophy.png",
            "stage-select-badge-time.png", "char-selector.png", "small-message-bg.png", "pop-bg.png",
            "btn-ok.png", "btn-cancel.png", "whitepixel.png", "bg-gradient.png", "bg-1a.png", "bg-1b.png",
            "overlay.png", "stage-select-border.png", "tiles.png", "tiles-w2.png", "tiles-w3.png",
            "tiles-w4.png", "tiles-w5.png", "tiles-w6.png", "spark.png", "hud-plate.png", "padlock.png", "tut1.png", "tut2.png", "tut3.png",
            "tut4.png", "tut5.png", "tut6.png", "tut7.png", "tut8.png", "tut9.png", "tut10.png"};
}

} // namespace

// Exits with 2 for a bad command line, 1 when a font, folder or picture fails, and 0 only when
// every step worked.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;

    art::FontFace uiFont(options.uiFont);
    art::FontFace bannerFont(options.bannerFont);
    // Both fonts are checked before any folder is prepared, so a bad font path ends the run with
    // nothing drawn.
    for (const art::FontFace* font : {&uiFont, &bannerFont}) {
        if (!font->valid()) {
            std::cerr << "artgen: " << font->error() << "\n";
            return 1;
        }
    }
    art::AssetWriter out(options.out);
    art::AssetWriter review(options.review);
    if (!out.prepare() || !review.prepare()) return 1;

    // The roster has to come first: the icons, the contact sheets and the screen mock-ups below
    // are all built from the figures it returns.
    const std::vector<art::FigureParts> roster = art::FigureArt::writeRoster(out);
    art::FigureArt::writeGlowOutlines(out);
    art::FigureArt::writeHitBox(out);
    art::EffectArt::write(out);
    art::HazardArt::write(out);
    art::PickupArt::write(out, uiFont);
    art::UiArt::write(out);
    art::BackdropArt::write(out);
    art::TileArt::write(out);
    art::TutorialArt::write(out, uiFont);
    art::IconArt::write(out, roster);

    // From here on only pictures for people are made. A failure is printed and remembered but does
    // not stop the next group, so one run reports every group that failed.
    const art::ContactSheet sheet(roster, uiFont);
    const std::filesystem::path reviewDir(options.review);
    // The && skips the pose sheet once the rest sheet has failed, and one message covers both.
    const bool sheetsWritten = sheet.writeRestSheet((reviewDir / "contact-sheet.png").string()) &&
                               sheet.writePoseSheet((reviewDir / "contact-sheet-poses.png").string());
    if (!sheetsWritten) std::cerr << "artgen: cannot write the contact sheets into " << options.review << "\n";

    // The gallery gets the output folder and a list of names instead of canvases, so it belongs
    // after all the writers above.
    const art::Gallery gallery(options.out, uiFont);
    const bool galleryWritten = gallery.write(galleryNames(), (reviewDir / "asset-gallery.png").string());
    if (!galleryWritten) std::cerr << "artgen: cannot write the asset gallery into " << options.review << "\n";

    const art::ScenePreview preview(options.out, roster, uiFont, bannerFont);
    // The flag picks between the plain stage picture and the death one. The first failure skips
    // the remaining mock-ups.
    const bool previewsWritten = preview.writeStage((reviewDir / "stage-preview.png").string(), false) &&
                                 preview.writeStage((reviewDir / "stage-preview-death.png").string(), true) &&
                                 preview.writeTitle((reviewDir / "title-preview.png").string()) &&
                                 preview.writeClearPanel((reviewDir / "clear-panel-preview.png").string());
    if (!previewsWritten) std::cerr << "artgen: cannot write the screen mock-ups into " << options.review << "\n";

    // The writers' calls above are not checked one by one; out.failed() answers for all of them
    // here. A failed review picture also makes the exit code 1, even if the game's images were
    // written.
    if (out.failed() || !sheetsWritten || !galleryWritten || !previewsWritten) return 1;
    std::cout << "artgen: " << out.written() << " images in " << options.out << "\n";
    return 0;
}
