#pragma once

#include <string>
#include <vector>

#include "PathPoint.h"
#include "engine/tmx/TmxMap.h"

namespace stagetools {

// A PNG picture of a whole stage for its designer, drawn with Cairo (no
// video needed): the tiles (from the tileset images where they load, else
// as blocks; solid tiles outlined), every object as a marker coloured by
// kind, the spawn and the exit of the chosen direction, and the player's
// path when one is given. Map y points up; the picture's y points down.
class StageOverview final {
public:
    struct Options {
        bool nega = false;
        // Picture pixels per map unit; 0 picks one that fits maxSide.
        double scale = 0.0;
        int maxSide = 6000;
        // Written in the top-left corner.
        std::string caption;
    };

    StageOverview(const eng::TmxMap& map, Options options);

    void setPath(std::vector<PathPoint> path) { path_ = std::move(path); }
    void setCaption(std::string caption) { options_.caption = std::move(caption); }
    // False, with `error` set, when the file cannot be written.
    bool writePng(const std::string& path, std::string* error) const;

private:
    const eng::TmxMap& map_;
    Options options_;
    std::vector<PathPoint> path_;
};

} // namespace stagetools
