/*
 * Reads a tileset, either embedded in the map or kept in a file of its own, and turns gids into
 * pixel rectangles of its image. The first gid comes from the map's element, while the rest comes
 * from the element that holds the tileset's body. Attributes and image size are read before the
 * missing grid counts are worked out from them. The lookups then rest on firstGid_, columns_ and
 * tileCount_, where a tile count of 0 means unknown.
 */
#include "engine/tmx/TmxTileset.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include <pugixml.hpp>

namespace eng {

namespace {

// Joins and tidies the path as text, without looking at the disk: "maps" and "../img/a.png" give
// "img/a.png". An absolute source ignores `dir`.
std::string resolvePath(const std::string& dir, const std::string& source) {
    const std::filesystem::path path(source);
    if (path.is_absolute() || dir.empty()) {
        return path.lexically_normal().string();
    }
    return (std::filesystem::path(dir) / path).lexically_normal().string();
}

// A bare file name gives an empty folder, which resolvePath accepts.
std::string folderOf(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

// Larger tiles, margins or gaps than this are taken for a broken file.
constexpr int kMaxTilePixels = 8192;
// More columns or tiles than this in one tileset, too: gids end at 2^29.
constexpr long long kMaxGridCount = 1LL << 29;

bool readPositive(const pugi::xml_node& node, const char* name, int& out) {
    out = node.attribute(name).as_int(0);
    return out > 0 && out <= kMaxTilePixels;
}

// Out-of-range gaps are clamped rather than refused. A spacing of at least 0 keeps the divisor in
// fillMissingGridCounts positive.
int readGap(const pugi::xml_node& node, const char* name) {
    return std::clamp(node.attribute(name).as_int(0), 0, kMaxTilePixels);
}

} // namespace

std::optional<TmxTileset> TmxTileset::read(const pugi::xml_node& element, const std::string& baseDir,
                                           std::string& error) {
    TmxTileset tileset;
    const long long firstGid = element.attribute("firstgid").as_llong(0);
    // 0x1FFFFFFF is the largest gid that leaves the top three bits free for the flip flags.
    if (firstGid < 1 || firstGid > 0x1FFFFFFF) {
        error = "tileset without a valid firstgid";
        return std::nullopt;
    }
    tileset.firstGid_ = static_cast<std::uint32_t>(firstGid);

    pugi::xml_node body = element;
    std::string sourceName = "map";
    std::string fileDir = baseDir;
    // Declared outside the block below because `body` is only a handle into this document and is
    // used until the end of the function.
    pugi::xml_document external;
    if (const char* source = element.attribute("source").as_string(); *source != '\0') {
        sourceName = resolvePath(baseDir, source);
        // From here on paths are relative to the tileset's file, not the map: for "tiles/t.tsx"
        // the image "t.png" is found at "tiles/t.png".
        fileDir = folderOf(sourceName);
        if (!loadTmxXmlFile(sourceName, external, error)) {
            return std::nullopt;
        }
        body = external.child("tileset");
        if (!body) {
            error = sourceName + ": no <tileset> element";
            return std::nullopt;
        }
    }
    if (!tileset.readAttributes(body, sourceName, error)) {
        return std::nullopt;
    }
    tileset.readImage(body, fileDir);
    tileset.fillMissingGridCounts();
    readTmxProperties(body, tileset.properties_);
    return tileset;
}

bool TmxTileset::readAttributes(const pugi::xml_node& tileset, const std::string& sourceName,
                                std::string& error) {
    name_ = tileset.attribute("name").as_string();
    if (!readPositive(tileset, "tilewidth", tileWidth_) || !readPositive(tileset, "tileheight", tileHeight_)) {
        error = sourceName + ": tileset \"" + name_ + "\" needs tilewidth and tileheight from 1 to " +
                std::to_string(kMaxTilePixels);
        return false;
    }
    spacing_ = readGap(tileset, "spacing");
    margin_ = readGap(tileset, "margin");
    // Absent counts read as 0, which fillMissingGridCounts takes as its cue.
    const long long columns = tileset.attribute("columns").as_llong(0);
    const long long tileCount = tileset.attribute("tilecount").as_llong(0);
    if (columns < 0 || columns > kMaxGridCount || tileCount < 0 || tileCount > kMaxGridCount) {
        error = sourceName + ": tileset \"" + name_ + "\" needs columns and tilecount from 0 to " +
                std::to_string(kMaxGridCount);
        return false;
    }
    columns_ = static_cast<int>(columns);
    tileCount_ = static_cast<int>(tileCount);
    const pugi::xml_node offset = tileset.child("tileoffset");
    // A missing offset element is a null node, whose attributes read as the default 0.
    tileOffsetX_ = offset.attribute("x").as_int(0);
    tileOffsetY_ = offset.attribute("y").as_int(0);
    return true;
}

void TmxTileset::readImage(const pugi::xml_node& tileset, const std::string& fileDir) {
    const pugi::xml_node image = tileset.child("image");
    imageSource_ = image.attribute("source").as_string();
    // Resolving an empty source would yield the folder itself, so imagePath_ stays empty without
    // an image.
    if (!imageSource_.empty()) {
        imagePath_ = resolvePath(fileDir, imageSource_);
    }
    imageWidth_ = std::max(0, image.attribute("width").as_int(0));
    imageHeight_ = std::max(0, image.attribute("height").as_int(0));
}

// Older files leave out columns and tilecount; both follow from the image size.
// Worked in 64 bits and held to kMaxGridCount, whatever the image size says.
void TmxTileset::fillMissingGridCounts() {
    const auto cellsAlong = [this](long long imageSide, long long tileSide) {
        // One spacing is added because the last tile has no gap after it. For an image 267 wide
        // with margin 2, spacing 1 and 32-pixel tiles, (267 - 4 + 1) / 33 gives 8.
        const long long cells = (imageSide - 2LL * margin_ + spacing_) / (tileSide + spacing_);
        return std::clamp(cells, 0LL, kMaxGridCount);
    };
    // Columns come first, since the tile count below is rows times columns.
    if (columns_ == 0 && imageWidth_ > 0) {
        columns_ = static_cast<int>(cellsAlong(imageWidth_, tileWidth_));
    }
    if (tileCount_ == 0 && imageHeight_ > 0) {
        const long long rows = cellsAlong(imageHeight_, tileHeight_);
        tileCount_ = static_cast<int>(std::min(rows * columns_, kMaxGridCount));
    }
}

// Expects a gid without flip flags. The lower bound must be tested first, or the unsigned
// subtraction would wrap. With an unknown tile count, every gid from firstGid_ up is accepted.
bool TmxTileset::containsGid(std::uint32_t gid) const {
    if (gid < firstGid_) {
        return false;
    }
    return tileCount_ == 0 || gid - firstGid_ < static_cast<std::uint32_t>(tileCount_);
}

// With first gid 1, 8 columns, 32-pixel tiles, spacing 1 and margin 2, gid 11 has index 10, so
// column 2 and row 1, and its rectangle starts at (68, 35).
std::optional<TmxTileset::ImageRect> TmxTileset::imageRectForGid(std::uint32_t gid) const {
    // The column test also guards the division below.
    if (!containsGid(gid) || columns_ <= 0) {
        return std::nullopt;
    }
    const std::uint32_t index = gid - firstGid_;
    const long long column = index % static_cast<std::uint32_t>(columns_);
    const long long row = index / static_cast<std::uint32_t>(columns_);
    const long long x = margin_ + column * (tileWidth_ + spacing_);
    const long long y = margin_ + row * (tileHeight_ + spacing_);
    // The far edges must fit an int as well.
    if (x > INT_MAX - tileWidth_ || y > INT_MAX - tileHeight_) {
        return std::nullopt;
    }
    return ImageRect{static_cast<int>(x), static_cast<int>(y), tileWidth_, tileHeight_};
}

} // namespace eng
