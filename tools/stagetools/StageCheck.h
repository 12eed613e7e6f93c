#pragma once

#include <string>
#include <vector>

#include "engine/tmx/TmxMap.h"

namespace stagetools {

// Checks a stage map beyond what the game's loaders need, so that a fault
// shows at authoring time instead of as a silently missing hazard:
//   - the "Platforms Layer" and both spawn objects exist;
//   - paired hazard groups exist together and have equal counts; moving
//     hazards do not start on their own end point;
//   - numeric properties parse in full, speeds and scales are positive,
//     start delays not negative;
//   - the spawn and the exit, in both directions, are not in solid tiles;
//   - every tileset image exists;
//   - there is at least one gem and exactly one trophy;
//   - Tiled itself can read the file (tmxrasterizer), when it is installed.
// Unknown object groups and unusual values are warnings; the rest are errors.
class StageCheck final {
public:
    struct Options {
        bool runTiled = true;
        std::string tiledProgram = "tmxrasterizer";
    };

    struct Finding {
        bool error = true;
        std::string text;
    };

    explicit StageCheck(Options options);

    // Checks one map file; true when no error was found.
    bool check(const std::string& mapPath);
    const std::vector<Finding>& findings() const { return findings_; }
    bool hasErrors() const;
    // The findings as "<map>: error: <text>" / "<map>: warning: <text>" lines.
    std::string report(const std::string& mapName) const;

private:
    void checkLayers(const eng::TmxMap& map);
    void checkUnknownGroups(const eng::TmxMap& map);
    void checkSpawnPoints(const eng::TmxMap& map);
    void checkPointIsFree(const eng::TmxMap& map, const eng::TmxObject& point, const char* what);
    void checkPairedGroups(const eng::TmxMap& map);
    void checkPairPoints(const eng::TmxObjectGroup& first, const eng::TmxObjectGroup& second);
    void checkProperties(const eng::TmxMap& map);
    void checkPositive(const eng::TmxObjectGroup& group, const char* property, bool zeroAllowed);
    void checkDirection(const eng::TmxObjectGroup& group);
    void checkTilesetImages(const eng::TmxMap& map);
    void checkPickups(const eng::TmxMap& map);
    void checkExitKeys(const eng::TmxMap& map);
    void checkWithTiled(const std::string& mapPath);
    static bool tilesetImageFound(const std::string& imagePath);

    void error(const std::string& text);
    void warning(const std::string& text);

    Options options_;
    std::vector<Finding> findings_;
};

} // namespace stagetools
