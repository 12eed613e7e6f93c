/*
 * Turns a parsed map, and a player's path if one was set, into a single PNG. writePng measures the
 * area to show, fixes the scale from it, and then paints from back to front: background, map area,
 * tile layers, path, object markers, caption. Whatever is drawn later covers what came before, so
 * the order of the calls decides what stays visible. The helpers keep no state of their own and
 * share only the canvas, which takes map coordinates, and the map. StageOverview holds that map by
 * reference, so the map must outlive it.
 */
#include "StageOverview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "MapNames.h"
#include "OverviewCanvas.h"
#include "OverviewFont.h"
#include "engine/platform/FileUtils.h"

namespace stagetools {

namespace {

using Rgba = OverviewCanvas::Rgba;
using Shape = OverviewCanvas::Shape;

constexpr Rgba kBackground{0.09, 0.09, 0.12, 1};
constexpr Rgba kMapArea{0.14, 0.15, 0.2, 1};
constexpr Rgba kSolidBlock{0.42, 0.45, 0.52, 1};
constexpr Rgba kDecorBlock{0.3, 0.34, 0.4, 0.5};
constexpr Rgba kSolidOutline{1, 1, 1, 0.3};
constexpr Rgba kTutorial{0.75, 0.75, 0.75, 1};
constexpr Rgba kGem{0.2, 0.9, 0.95, 1};
constexpr Rgba kTrophy{1.0, 0.78, 0.1, 1};
constexpr Rgba kKey{1.0, 0.95, 0.3, 1};
constexpr Rgba kSpike{0.95, 0.2, 0.2, 1};
constexpr Rgba kRover{1.0, 0.55, 0.1, 1};
constexpr Rgba kShooter{0.95, 0.3, 0.85, 1};
constexpr Rgba kSpinner{0.65, 0.45, 1.0, 1};
constexpr Rgba kStomper{0.95, 0.45, 0.55, 1};
constexpr Rgba kSpawn{0.3, 1.0, 0.4, 1};
constexpr Rgba kExit{0.35, 0.6, 1.0, 1};
constexpr Rgba kOther{1, 1, 1, 0.8};
constexpr Rgba kPath{1.0, 1.0, 0.55, 0.95};
constexpr Rgba kFailedPath{1.0, 0.4, 0.3, 0.7};
constexpr Rgba kCaption{1, 1, 1, 1};

// Upper limit of the automatic scale, in pixels per map unit: a tile 32 units wide becomes 8
// pixels. With the default maxSide of 6000, the size limit takes over once the longest side passes
// 24000 units.
constexpr double kDefaultScale = 0.25;
// Room at the top for the caption, and the least width that shows it whole (pixels).
constexpr double kCaptionBand = 30.0;
constexpr double kCaptionWidth = 900.0;
// Base size that the drawing functions multiply: 1.6 times for the trophy gives 11.2, 0.6 times
// for the cross of a pair gives 4.2.
constexpr double kMarker = 7.0;
// The game's own UI font, from its assets.
constexpr const char* kFontFile = "Cadenza.ttf";

struct Point {
    double x = 0, y = 0;
};

// A missing property and one that does not start with a number both give 0, so such an object is
// drawn at the map's edge or corner instead of being dropped. Text after a leading number is
// ignored: "12abc" reads as 12.
double number(const eng::TmxObject& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? 0.0 : std::strtod(found->second.c_str(), nullptr);
}

// Where the stage puts the object: each coordinate truncated.
Point placed(const eng::TmxObject& object) {
    // Truncation goes towards zero, not down: 100.9 becomes 100 and -3.7 becomes -3.
    return {std::trunc(number(object, "x")), std::trunc(number(object, "y"))};
}

// Keeps the order of the group's objects, which drawPairs needs to match partners by index and
// drawPointGroup to number its labels. A group that does not exist gives an empty list, so callers
// need no check of their own.
std::vector<Point> groupPoints(const eng::TmxMap& map, const char* name) {
    std::vector<Point> points;
    if (const eng::TmxObjectGroup* group = map.objectGroupNamed(name)) {
        for (const eng::TmxObject& object : group->objects()) points.push_back(placed(object));
    }
    return points;
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Each tileset's picture, or null when it does not load as a PNG.
std::map<std::string, SurfacePtr> loadTilesetImages(const eng::TmxMap& map) {
    std::map<std::string, SurfacePtr> images;
    for (const eng::TmxTileset& tileset : map.tilesets()) {
        // Tilesets that share a picture load it once.
        if (tileset.imagePath().empty() || images.count(tileset.imagePath())) continue;
        SurfacePtr image(cairo_image_surface_create_from_png(tileset.imagePath().c_str()), &cairo_surface_destroy);
        // Cairo returns an error surface rather than null on failure, so the status has to be
        // asked. The null entry is still stored below: it stops a second attempt at the same file,
        // and drawTileLayer takes it as the sign to draw blocks.
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) image.reset();
        images.emplace(tileset.imagePath(), std::move(image));
    }
    return images;
}

void include(OverviewCanvas::Area& area, double x, double y) {
    area.minX = std::min(area.minX, x);
    area.minY = std::min(area.minY, y);
    area.maxX = std::max(area.maxX, x);
    area.maxY = std::max(area.maxY, y);
}

// The map and everything placed or travelled outside it, with a tile of margin.
OverviewCanvas::Area pictureArea(const eng::TmxMap& map, const std::vector<PathPoint>& path) {
    // Starting from the full map rectangle means the area covers the whole map even when there are
    // no objects and no path; points can only enlarge it.
    OverviewCanvas::Area area{0, 0, static_cast<double>(map.pixelWidth()), static_cast<double>(map.pixelHeight())};
    for (const eng::TmxObjectGroup& group : map.objectGroups()) {
        for (const eng::TmxObject& object : group.objects()) {
            const Point p = placed(object);
            include(area, p.x, p.y);
        }
    }
    for (const PathPoint& p : path) include(area, p.x, p.y);
    const double margin = std::max(map.tileWidth(), map.tileHeight());
    return {area.minX - margin, area.minY - margin, area.maxX + margin, area.maxY + margin};
}

// Paints each used cell with its tileset picture, or with a plain block when the tileset, its
// picture or the tile's rectangle in it is not available.
void drawTileLayer(OverviewCanvas& canvas, const eng::TmxMap& map, const eng::TmxTileLayer& layer,
                   const std::map<std::string, SurfacePtr>& images) {
    // Solidity is decided by the layer's name alone. Other layers are dimmed so the solid one
    // stands out: a decor layer of opacity 0.5 is drawn at 0.35.
    const bool solid = layer.name() == names::kPlatforms;
    const double alpha = layer.opacity() * (solid ? 1.0 : 0.7);
    for (int row = 0; row < layer.height(); ++row) {
        for (int column = 0; column < layer.width(); ++column) {
            const std::uint32_t gid = layer.gidAt(column, row);
            // In TMX data a gid of 0 marks an empty cell.
            if (gid == 0) continue;
            const double x = column * map.tileWidth();
            // Rows count down from the top while map y counts up, hence the flip: in a map 10 rows
            // high, row 0 starts at 9 tile heights and row 9 at 0.
            const double y = (map.height() - row - 1) * map.tileHeight();
            const eng::TmxTileset* tileset = map.tilesetForGid(gid);
            const auto image = tileset ? images.find(tileset->imagePath()) : images.end();
            const auto rect = tileset ? tileset->imageRectForGid(gid) : std::nullopt;
            if (image != images.end() && image->second && rect) {
                // The size drawn is the tileset's tile size, not the map's, so a tileset with
                // larger tiles reaches beyond its cell.
                canvas.image(image->second.get(), rect->x, rect->y, rect->width, rect->height, x, y,
                             tileset->tileWidth(), tileset->tileHeight(), layer.flipFlagsAt(column, row), alpha);
            } else {
                // The layer's opacity plays no part here; the block colours carry their own.
                canvas.fillRect(x, y, map.tileWidth(), map.tileHeight(), solid ? kSolidBlock : kDecorBlock);
            }
            if (solid) canvas.strokeRect(x, y, map.tileWidth(), map.tileHeight(), kSolidOutline, 1.0);
        }
    }
}

void drawTiles(OverviewCanvas& canvas, const eng::TmxMap& map) {
    const std::map<std::string, SurfacePtr> images = loadTilesetImages(map);
    canvas.fillRect(0, 0, map.pixelWidth(), map.pixelHeight(), kMapArea);
    for (const eng::TmxTileLayer& layer : map.layers()) {
        // The platform layer is drawn even when it is hidden in the map, since it is the one shown
        // as solid. Other hidden layers are left out.
        if (layer.visible() || layer.name() == names::kPlatforms) drawTileLayer(canvas, map, layer, images);
    }
}

// A null label draws bare markers. Otherwise the labels count from 1 in group order, so the first
// object with label "key" reads "key1"; the leading spaces move the text clear of the marker.
void drawPointGroup(OverviewCanvas& canvas, const eng::TmxMap& map, const char* name, Shape shape, Rgba colour,
                    const char* label) {
    const std::vector<Point> points = groupPoints(map, name);
    for (std::size_t i = 0; i < points.size(); ++i) {
        canvas.marker(points[i].x, points[i].y, shape, kMarker, colour);
        if (label) canvas.text(points[i].x, points[i].y, "  " + std::string(label) + std::to_string(i + 1), 11, colour);
    }
}

void drawGems(OverviewCanvas& canvas, const eng::TmxMap& map) {
    const eng::TmxObjectGroup* group = map.objectGroupNamed(names::kGems);
    if (group == nullptr) return;
    for (const eng::TmxObject& object : group->objects()) {
        const Point p = placed(object);
        const auto name = object.find("name");
        // The trophy is an ordinary member of the gem group, told apart only by its name.
        const bool trophy = name != object.end() && name->second == names::kTrophyName;
        canvas.marker(p.x, p.y, trophy ? Shape::Star : Shape::Diamond, trophy ? kMarker * 1.6 : kMarker,
                      trophy ? kTrophy : kGem);
    }
}

// Partners are matched by index: object i of a kind's first group belongs to object i of its
// second group.
void drawPairs(OverviewCanvas& canvas, const eng::TmxMap& map) {
    // Entry k is the look of names::kPairedKinds[k], so a change to the order or number of kinds
    // there must be made here as well.
    const std::array<std::pair<Rgba, Shape>, 4> looks{{{kShooter, Shape::Square},
                                                        {kRover, Shape::Square},
                                                        {kSpinner, Shape::Circle},
                                                        {kStomper, Shape::Triangle}}};
    for (std::size_t k = 0; k < names::kPairedKinds.size(); ++k) {
        const names::PairedKind& kind = names::kPairedKinds[k];
        const auto [colour, shape] = looks[k];
        const std::vector<Point> starts = groupPoints(map, kind.first);
        const std::vector<Point> seconds = groupPoints(map, kind.second);
        // Running to the longer list keeps objects without a partner visible: with 3 starts and 2
        // seconds, the third start gets its marker but no line or circle.
        for (std::size_t i = 0; i < std::max(starts.size(), seconds.size()); ++i) {
            if (i < starts.size() && i < seconds.size()) {
                const Point a = starts[i];
                const Point b = seconds[i];
                if (kind.secondIsCentre) {
                    // The start lies on the circle, so its distance from the centre is the radius:
                    // start (130, 40) and centre (100, 0) give 50.
                    canvas.circle(b.x, b.y, std::hypot(a.x - b.x, a.y - b.y), colour, 2.0, true);
                } else {
                    canvas.line(a.x, a.y, b.x, b.y, colour, 2.5, k == 0);
                }
            }
            // Markers follow the line or circle of their own pair so that they lie on top of it.
            if (i < starts.size()) canvas.marker(starts[i].x, starts[i].y, shape, kMarker, colour);
            if (i < seconds.size()) canvas.marker(seconds[i].x, seconds[i].y, Shape::Cross, kMarker * 0.6, colour);
        }
    }
}

void drawSpawnAndExit(OverviewCanvas& canvas, const eng::TmxMap& map, bool nega) {
    const eng::TmxObjectGroup* group = map.objectGroupNamed(names::kSpawn);
    if (group == nullptr) return;
    // The reverse direction uses the same two objects with their roles swapped. Either may be
    // missing, and the other is still drawn.
    const eng::TmxObject* spawn = group->objectNamed(nega ? names::kEndPoint : names::kStartPoint);
    const eng::TmxObject* exit = group->objectNamed(nega ? names::kStartPoint : names::kEndPoint);
    if (exit) {
        const Point p = placed(*exit);
        canvas.marker(p.x, p.y, Shape::Ring, kMarker * 2.2, kExit);
        canvas.text(p.x, p.y, "  EXIT", 14, kExit);
    }
    if (spawn) {
        const Point p = placed(*spawn);
        canvas.marker(p.x, p.y, Shape::Circle, kMarker * 1.5, kSpawn);
        canvas.text(p.x, p.y, "  START", 14, kSpawn);
    }
}

void drawOtherGroups(OverviewCanvas& canvas, const eng::TmxMap& map) {
    for (const eng::TmxObjectGroup& group : map.objectGroups()) {
        // Compares the text of the names. A group that matches none, for instance through a
        // misspelt name, still shows up as small pale circles.
        const bool known = std::any_of(names::kKnownGroups.begin(), names::kKnownGroups.end(),
                                       [&](const char* name) { return group.name() == name; });
        if (known) continue;
        for (const eng::TmxObject& object : group.objects()) {
            const Point p = placed(object);
            canvas.marker(p.x, p.y, Shape::Circle, kMarker * 0.6, kOther);
        }
    }
}

void drawObjects(OverviewCanvas& canvas, const eng::TmxMap& map, bool nega) {
    drawPointGroup(canvas, map, names::kTutorial, Shape::Square, kTutorial, "tut");
    drawPairs(canvas, map);
    drawPointGroup(canvas, map, names::kSpikes, Shape::Triangle, kSpike, nullptr);
    drawPointGroup(canvas, map, names::kExitKeys, Shape::Circle, kKey, "key");
    drawGems(canvas, map);
    drawOtherGroups(canvas, map);
    // Drawn last so that no other marker covers the start or the exit.
    drawSpawnAndExit(canvas, map, nega);
}

// Every attempt but the last ended in a death: those are drawn dimmer and
// end in a cross.
void drawPath(OverviewCanvas& canvas, const std::vector<PathPoint>& path) {
    // Stays 0 when no point begins a new attempt, and the whole path then counts as the last
    // attempt.
    std::size_t lastAttempt = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].newAttempt) lastAttempt = i;
    }
    // Starting at 1 gives each point a predecessor. A flag on point 0 therefore makes no cross,
    // and a path of fewer than two points draws nothing.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathPoint& a = path[i - 1];
        const PathPoint& b = path[i];
        // No line may join the place of death to the restart. With new attempts at 0, 50 and 90,
        // crosses fall on points 49 and 89, and only the lines after point 90 get the bright
        // colour.
        if (b.newAttempt) {
            canvas.marker(a.x, a.y, Shape::Cross, kMarker, kFailedPath);
            continue;
        }
        canvas.line(a.x, a.y, b.x, b.y, i > lastAttempt ? kPath : kFailedPath, 2.5);
    }
}

} // namespace

StageOverview::StageOverview(const eng::TmxMap& map, Options options) : map_(map), options_(std::move(options)) {}

bool StageOverview::writePng(const std::string& path, std::string* error) const {
    OverviewCanvas::Area area = pictureArea(map_, path_);
    const double longest = std::max(area.maxX - area.minX, area.maxY - area.minY);
    // A scale given in the options is used as it is, without regard to maxSide. Otherwise a
    // longest side of 48000 units gives 6000 / 48000 = 0.125, while one of 10000 would give 0.6
    // and is held to 0.25. The floor of 1 keeps the division away from zero.
    const double scale =
        options_.scale > 0.0 ? options_.scale : std::min(kDefaultScale, options_.maxSide / std::max(1.0, longest));
    if (!options_.caption.empty()) {
        // The area is in map units, so pixel sizes are divided by the scale: at 0.25 the 30-pixel
        // band takes 120 units. It is added to maxY because the top of the picture is the high end
        // of y.
        area.maxY += kCaptionBand / scale;
        area.maxX = std::max(area.maxX, area.minX + kCaptionWidth / scale);
    }
    OverviewCanvas canvas(area, scale);
    if (!canvas.ok()) {
        if (error) *error = "cannot make a " + std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) +
                            " picture";
        return false;
    }
    const OverviewFont font(eng::FileUtils::getInstance().fullPathForFilename(kFontFile));
    canvas.setFont(font.face());
    canvas.clear(kBackground);
    drawTiles(canvas, map_);
    // Markers go over the path, so a route never hides what it passes.
    drawPath(canvas, path_);
    drawObjects(canvas, map_, options_.nega);
    // Placed in picture pixels, so it stays inside the band at the top whatever the scale.
    if (!options_.caption.empty()) canvas.textAtPixel(8, 21, options_.caption, 16, kCaption);
    if (!canvas.writePng(path)) {
        if (error) *error = path + ": cannot write the picture";
        return false;
    }
    return true;
}

} // namespace stagetools
