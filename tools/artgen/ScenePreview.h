#pragma once

#include <string>
#include <vector>

#include "FigureParts.h"
#include "FontFace.h"

namespace art {

// Review mock-ups of game screens built from the finished assets (read back
// from the asset folder): a stage with every hazard kind, the pickups and the
// exit; the same stage at a death; the title; the clear panel. They show how
// the pieces, fonts and blends work together before the game draws them.
class ScenePreview final {
public:
    ScenePreview(std::string assetFolder, const std::vector<FigureParts>& roster, const FontFace& uiFont,
                 const FontFace& bannerFont);

    bool writeStage(const std::string& path, bool dead) const;
    bool writeTitle(const std::string& path) const;
    bool writeClearPanel(const std::string& path) const;

private:
    std::string folder_;
    const std::vector<FigureParts>& roster_;
    const FontFace& uiFont_;
    const FontFace& bannerFont_;
};

} // namespace art
