/*
 * Loads a map with the game's own loader and looks for mistakes that would spoil the stage:
 * missing layers, groups and points, hazards without a partner, bad numbers, absent images, and
 * wrong gem, trophy or key counts. Each check appends to the shared findings_ through error or
 * warning and lets the next one go on, so one pass reports as much as it can. Only a map that
 * fails to load ends the pass early. Errors make the result false, warnings do not, and report
 * turns the findings into text afterwards.
 */
#include "StageCheck.h"

#include "engine/tmx/TMXTiledMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "MapNames.h"
#include "TiledRasterizer.h"

namespace stagetools {

namespace {

// The whole text as a finite number; surrounding blanks are allowed.
std::optional<double> parseNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // Empty or all-blank text stops here, before last, which is then npos as well, is used for an
    // offset.
    if (first == std::string::npos) return std::nullopt;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars takes a minus sign but no leading plus, so "+5" needs its sign skipped to
    // read as 5.
    if (*begin == '+') ++begin;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Stopping short of the end rejects text such as "12px". The finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// An absent attribute and an empty one both come back as empty text; callers that must tell them
// apart look the name up first.
std::string field(const eng::TmxObject& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? std::string() : found->second;
}

// "Rover Start Points object 2 (id 7)": where a designer finds it in Tiled.
std::string describe(const eng::TmxObjectGroup& group, std::size_t index) {
    const std::string id = field(group.objects()[index], "id");
    // The index counts from 0 but the text counts from 1, so index 1 reads "object 2".
    return "\"" + group.name() + "\" object " + std::to_string(index + 1) + (id.empty() ? "" : " (id " + id + ")");
}

// The object's point as the stage places it: each coordinate truncated.
std::pair<double, double> placedPoint(const eng::TmxObject& object) {
    // Truncation goes toward zero: 12.9 becomes 12 and -0.5 becomes 0. A coordinate that is
    // missing or not a number counts as 0 and gets no finding of its own.
    return {std::trunc(parseNumber(field(object, "x")).value_or(0.0)),
            std::trunc(parseNumber(field(object, "y")).value_or(0.0))};
}

} // namespace

StageCheck::StageCheck(Options options) : options_(std::move(options)) {}

bool StageCheck::check(const std::string& mapPath) {
    // Starting from an empty list lets one object check several maps in turn; read the report
    // before the next check.
    findings_.clear();
    std::string why;
    const std::optional<eng::TmxMap> map = eng::TmxMap::loadFromFile(mapPath, &why);
    if (!map) {
        error("the game cannot read the map: " + why);
        return false;
    }
    checkLayers(*map);
    checkUnknownGroups(*map);
    checkSpawnPoints(*map);
    checkPairedGroups(*map);
    checkProperties(*map);
    checkTilesetImages(*map);
    checkPickups(*map);
    checkExitKeys(*map);
    // This works from the file, not the loaded map, since it asks whether Tiled can read it as
    // well.
    if (options_.runTiled) checkWithTiled(mapPath);
    return !hasErrors();
}

bool StageCheck::hasErrors() const {
    return std::any_of(findings_.begin(), findings_.end(), [](const Finding& f) { return f.error; });
}

// Findings appear in the order the checks made them, one line each, and the text is empty when
// there are none.
std::string StageCheck::report(const std::string& mapName) const {
    std::string text;
    for (const Finding& finding : findings_) {
        text += mapName + (finding.error ? ": error: " : ": warning: ") + finding.text + "\n";
    }
    return text;
}

void StageCheck::checkLayers(const eng::TmxMap& map) {
    if (map.layerNamed(names::kPlatforms) == nullptr) {
        error(std::string("no tile layer \"") + names::kPlatforms + "\": the player would have nothing to stand on");
    }
}

// A misspelt group is read by nobody, so its objects silently vanish.
void StageCheck::checkUnknownGroups(const eng::TmxMap& map) {
    for (const eng::TmxObjectGroup& group : map.objectGroups()) {
        // The name must match exactly, so a group the game newly reads also has to be added to
        // kKnownGroups or it is warned about here.
        const bool known = std::any_of(names::kKnownGroups.begin(), names::kKnownGroups.end(),
                                       [&](const char* name) { return group.name() == name; });
        if (!known) warning("object group \"" + group.name() + "\" is not read by the game");
    }
}

void StageCheck::checkSpawnPoints(const eng::TmxMap& map) {
    const eng::TmxObjectGroup* spawn = map.objectGroupNamed(names::kSpawn);
    if (spawn == nullptr) {
        error(std::string("no object group \"") + names::kSpawn + "\"");
        // Without the group there is nowhere to look for the points, so one error stands for both.
        return;
    }
    // A normal stage starts at StartPoint and ends at EndPoint, a Nega stage
    // the other way round: both points are spawns and both are exits.
    for (const char* name : {names::kStartPoint, names::kEndPoint}) {
        const eng::TmxObject* point = spawn->objectNamed(name);
        if (point == nullptr) {
            error(std::string("\"") + names::kSpawn + "\" has no object named \"" + name + "\"");
        } else {
            checkPointIsFree(map, *point, name);
        }
    }
}

// Uses the stage's own tile rule: a point on a border belongs to the lower
// row and the right-hand column.
void StageCheck::checkPointIsFree(const eng::TmxMap& map, const eng::TmxObject& point, const char* what) {
    const auto [x, y] = placedPoint(point);
    const double tw = map.tileWidth();
    const double th = map.tileHeight();
    const int column = static_cast<int>(std::floor(x / tw));
    // Map y grows upward while rows count down from the top. With 10 rows of 32, y = 64 gives (320
    // - 64) / 32 = 8, the row below that border. By the same rule y = 0 gives row 10, which is
    // outside the map.
    const int row = static_cast<int>(std::floor((map.height() * th - y) / th));
    const std::string where = std::string(what) + " (" + eng::TmxObjectGroup::formatNumber(x) + ", " +
                              eng::TmxObjectGroup::formatNumber(y) + ")";
    // This must come before the tile lookup, which needs a column and row inside the map.
    if (column < 0 || column >= map.width() || row < 0 || row >= map.height()) {
        warning(where + " lies outside the map");
        return;
    }
    const eng::TmxTileLayer* platforms = map.layerNamed(names::kPlatforms);
    // A gid of 0 means an empty cell. A missing platform layer is passed over quietly because
    // checkLayers has already reported it.
    if (platforms != nullptr && platforms->gidAt(column, row) != 0) {
        error(where + " is inside a solid tile (column " + std::to_string(column) + ", row " + std::to_string(row) +
              ")");
    }
}

void StageCheck::checkPairedGroups(const eng::TmxMap& map) {
    for (const names::PairedKind& kind : names::kPairedKinds) {
        const eng::TmxObjectGroup* first = map.objectGroupNamed(kind.first);
        const eng::TmxObjectGroup* second = map.objectGroupNamed(kind.second);
        // Having neither group just means the stage does not use this kind of hazard.
        if (first == nullptr && second == nullptr) continue;
        if (first == nullptr || second == nullptr) {
            error(std::string("\"") + (first ? kind.first : kind.second) + "\" has no partner group \"" +
                  (first ? kind.second : kind.first) + "\": no " + kind.kind + " is made");
            continue;
        }
        // Objects are paired by their position in the two groups, so unequal counts leave some
        // without a partner. Skipping the pair here also keeps checkPairPoints from indexing past
        // the end of the second group.
        if (first->objects().size() != second->objects().size()) {
            error("\"" + first->name() + "\" has " + std::to_string(first->objects().size()) + " objects but \"" +
                  second->name() + "\" has " + std::to_string(second->objects().size()) + ": no " + kind.kind +
                  " is made");
            continue;
        }
        // Where the second group holds centres, its points are not the ends of a path, so the
        // comparison does not apply.
        if (!kind.secondIsCentre) checkPairPoints(*first, *second);
    }
}

// A hazard whose start is its end has no path to travel.
void StageCheck::checkPairPoints(const eng::TmxObjectGroup& first, const eng::TmxObjectGroup& second) {
    for (std::size_t i = 0; i < first.objects().size(); ++i) {
        // The points are compared after truncation, so x values of 100.2 and 100.9 count as the
        // same when y agrees too.
        if (placedPoint(first.objects()[i]) == placedPoint(second.objects()[i])) {
            error(describe(first, i) + " starts on its own end point in \"" + second.name() + "\"");
        }
    }
}

void StageCheck::checkProperties(const eng::TmxMap& map) {
    for (const char* groupName : {names::kShooters, names::kRoverStarts, names::kSpinners, names::kStomperStarts}) {
        const eng::TmxObjectGroup* group = map.objectGroupNamed(groupName);
        if (group == nullptr) continue;
        checkPositive(*group, names::kMoveSpeed, false);
        checkPositive(*group, names::kNodeScale, false);
        // A delay of 0 is accepted, unlike a speed or scale of 0.
        if (group->name() == names::kShooters) checkPositive(*group, names::kStartDelay, true);
        if (group->name() == names::kSpinners) checkDirection(*group);
    }
}

void StageCheck::checkPositive(const eng::TmxObjectGroup& group, const char* property, bool zeroAllowed) {
    for (std::size_t i = 0; i < group.objects().size(); ++i) {
        const eng::TmxObject& object = group.objects()[i];
        // A property left out is fine and gets no finding. One that is present but empty goes on
        // and is reported as not a number.
        if (object.find(property) == object.end()) continue;
        const std::string text = field(object, property);
        const std::optional<double> value = parseNumber(text);
        if (!value) {
            error(describe(group, i) + ": " + property + " \"" + text + "\" is not a number");
        } else if (*value < 0.0 || (*value == 0.0 && !zeroAllowed)) {
            error(describe(group, i) + ": " + property + " " + text + " must be " +
                  (zeroAllowed ? "0 or more" : "above 0"));
        }
    }
}

// The stage takes the direction as a float truncated to an integer; the
// orbit's speed scales with it, so anything but 1 and -1 is likely a slip.
void StageCheck::checkDirection(const eng::TmxObjectGroup& group) {
    for (std::size_t i = 0; i < group.objects().size(); ++i) {
        const eng::TmxObject& object = group.objects()[i];
        if (object.find(names::kDirection) == object.end()) continue;
        const std::string text = field(object, names::kDirection);
        const std::optional<double> value = parseNumber(text);
        if (!value) {
            error(describe(group, i) + ": " + names::kDirection + " \"" + text + "\" is not a number");
        } else if (std::trunc(*value) != 1.0 && std::trunc(*value) != -1.0) {
            warning(describe(group, i) + ": " + names::kDirection + " " + text +
                    " is neither 1 (counter-clockwise) nor -1 (clockwise)");
        }
    }
}

// The game finds an image beside the map, or by its name in the asset folders
// (where the build writes the generated tile set).
bool StageCheck::tilesetImageFound(const std::string& imagePath) {
    const std::string resolved = eng::TMXTiledMap::resolveTilesetImage(imagePath);
    // A path the resolver changed counts as found. One that comes back unchanged is accepted only
    // if it names a regular file itself.
    return resolved != imagePath || std::filesystem::is_regular_file(imagePath);
}

void StageCheck::checkTilesetImages(const eng::TmxMap& map) {
    for (const eng::TmxTileset& tileset : map.tilesets()) {
        // Tested first, because without an image source there is no file to look for. The message
        // below quotes the source as the map gives it, while the lookup uses the tileset's image
        // path.
        if (tileset.imageSource().empty()) {
            error("tileset \"" + tileset.name() + "\" has no image (image collections are not drawn)");
        } else if (!tilesetImageFound(tileset.imagePath())) {
            error("tileset \"" + tileset.name() + "\" image \"" + tileset.imageSource() + "\" does not exist");
        }
    }
}

void StageCheck::checkPickups(const eng::TmxMap& map) {
    const eng::TmxObjectGroup* group = map.objectGroupNamed(names::kGems);
    if (group == nullptr) {
        error(std::string("no object group \"") + names::kGems + "\": a stage needs gems and a trophy");
        return;
    }
    const auto trophies = std::count_if(group->objects().begin(), group->objects().end(),
                                        [](const eng::TmxObject& o) { return field(o, "name") == names::kTrophyName; });
    // The trophy sits in the same group as the gems, so 7 objects with one trophy make 6 gems. An
    // empty group gets both errors below.
    const auto gems = static_cast<long>(group->objects().size()) - trophies;
    if (gems < 1) error(std::string("\"") + names::kGems + "\" has no gem");
    if (trophies != 1) {
        error(std::string("\"") + names::kGems + "\" has " + std::to_string(trophies) + " trophies (objects named \"" +
              names::kTrophyName + "\"); a stage has exactly one");
    }
}

// Only exactly four keys lock the exit; any other count is placed but locks nothing.
void StageCheck::checkExitKeys(const eng::TmxMap& map) {
    const eng::TmxObjectGroup* keys = map.objectGroupNamed(names::kExitKeys);
    // No key group at all is fine, but an empty one is warned about with a count of 0.
    if (keys != nullptr && keys->objects().size() != 4) {
        warning(std::string("\"") + names::kExitKeys + "\" has " + std::to_string(keys->objects().size()) +
                " keys; only exactly 4 lock the exit");
    }
}

void StageCheck::checkWithTiled(const std::string& mapPath) {
    const TiledRasterizer::Outcome outcome = TiledRasterizer(options_.tiledProgram).render(mapPath);
    switch (outcome.status) {
    case TiledRasterizer::Status::Read: return;
    // A missing Tiled is only a warning, so a map can still pass on a machine without it; a Tiled
    // that runs and fails is an error.
    case TiledRasterizer::Status::NotInstalled:
        warning(outcome.message + ": skipped the check that Tiled can read the map");
        return;
    case TiledRasterizer::Status::Failed: error("Tiled cannot read the map: " + outcome.message); return;
    }
}

void StageCheck::error(const std::string& text) {
    // The flag is what hasErrors looks for, so a single call here makes the whole check fail.
    findings_.push_back({true, text});
}

void StageCheck::warning(const std::string& text) {
    findings_.push_back({false, text});
}

} // namespace stagetools
