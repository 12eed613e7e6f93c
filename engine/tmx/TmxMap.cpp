/*
 * Builds a TmxMap from TMX text or a file and answers lookups on the result. The map's own
 * attributes are checked first, because tile layers take their default size from them and object
 * groups need the pixel height to turn y around. The child elements are then walked recursively,
 * so group elements vanish and their contents land in flat lists in document order. The first
 * error stops the load, and its text travels upward, gaining a name or path on the way.
 */
#include "engine/tmx/TmxMap.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <pugixml.hpp>

namespace eng {

namespace {

// Map sizes past these are taken for a broken file.
constexpr int kMaxMapTiles = 65536;
constexpr int kMaxTilePixels = 8192;
// Limits each side in pixels, which keeps pixelWidth() and pixelHeight() within an int. A side of
// 65536 tiles passes with 256-pixel tiles, exactly 1 << 24, and fails with 257.
constexpr int kMaxPixelExtent = 1 << 24;
constexpr long long kMaxTotalTiles = 1LL << 24;
// Bounds the recursion between readChildren and readChild. The map itself is depth 0, so 32 nested
// groups load and a 33rd fails, even an empty one.
constexpr int kMaxGroupDepth = 32;

// A missing or non-numeric attribute reads as 0 and so fails like a negative one. `out` is written
// even when the result is false.
bool readBounded(const pugi::xml_node& node, const char* name, int limit, int& out) {
    out = node.attribute(name).as_int(0);
    return out > 0 && out <= limit;
}

void report(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
}

} // namespace

std::optional<TmxMap> TmxMap::loadFromFile(const std::string& path, std::string* error) {
    pugi::xml_document document;
    std::string message;
    TmxMap map;
    if (!loadTmxXmlFile(path, document, message) ||
        !map.readMap(document.child("map"), std::filesystem::path(path).parent_path().string(), message)) {
        // A message that already begins with this path is left alone. One about an external
        // tileset can begin with that file's path instead, and then gets the map's path in front.
        report(error, message.starts_with(path) ? message : path + ": " + message);
        return std::nullopt;
    }
    return map;
}

std::optional<TmxMap> TmxMap::loadFromString(const std::string& xml, const std::string& baseDir,
                                             std::string* error) {
    pugi::xml_document document;
    std::string message;
    TmxMap map;
    if (!parseTmxXml(xml, "map", document, message) || !map.readMap(document.child("map"), baseDir, message)) {
        report(error, message);
        return std::nullopt;
    }
    return map;
}

bool TmxMap::readMap(const pugi::xml_node& map, const std::string& baseDir, std::string& error) {
    if (!map) {
        error = "no <map> element";
        return false;
    }
    if (!readMapAttributes(map, error) || !readChildren(map, baseDir, 1.0f, true, 0, error)) {
        return false;
    }
    readTmxProperties(map, properties_);
    return true;
}

bool TmxMap::readMapAttributes(const pugi::xml_node& map, std::string& error) {
    // A missing orientation reads as empty text and is refused too.
    const std::string orientation = map.attribute("orientation").as_string();
    if (orientation != "orthogonal") {
        error = "only orthogonal maps are supported, not \"" + orientation + "\"";
        return false;
    }
    if (map.attribute("infinite").as_int(0) != 0) {
        error = "infinite maps are not supported";
        return false;
    }
    if (!readBounded(map, "width", kMaxMapTiles, width_) || !readBounded(map, "height", kMaxMapTiles, height_) ||
        !readBounded(map, "tilewidth", kMaxTilePixels, tileWidth_) ||
        !readBounded(map, "tileheight", kMaxTilePixels, tileHeight_)) {
        error = "the map needs positive width, height, tilewidth and tileheight";
        return false;
    }
    // Widened before multiplying: 65536 x 65536 passes the single limits above, but the product
    // 2^32 does not fit an int.
    if (static_cast<long long>(width_) * height_ > kMaxTotalTiles ||
        static_cast<long long>(width_) * tileWidth_ > kMaxPixelExtent ||
        static_cast<long long>(height_) * tileHeight_ > kMaxPixelExtent) {
        error = "the map is too large";
        return false;
    }
    return true;
}

bool TmxMap::readChildren(const pugi::xml_node& parent, const std::string& baseDir, float groupOpacity,
                          bool groupVisible, int depth, std::string& error) {
    if (depth > kMaxGroupDepth) {
        error = "group layers nested too deep";
        return false;
    }
    for (pugi::xml_node child : parent.children()) {
        if (!readChild(child, baseDir, groupOpacity, groupVisible, depth, error)) {
            return false;
        }
    }
    return true;
}

// Tags without a branch here are skipped and count as success.
bool TmxMap::readChild(const pugi::xml_node& child, const std::string& baseDir, float groupOpacity,
                       bool groupVisible, int depth, std::string& error) {
    const char* kind = child.name();
    if (std::strcmp(kind, "tileset") == 0) {
        std::optional<TmxTileset> tileset = TmxTileset::read(child, baseDir, error);
        if (!tileset) {
            return false;
        }
        tilesets_.push_back(std::move(*tileset));
    } else if (std::strcmp(kind, "layer") == 0) {
        std::optional<TmxTileLayer> layer = TmxTileLayer::read(child, width_, height_, error);
        if (!layer) {
            return false;
        }
        // Done once per layer, with the product of the enclosing groups: a layer at 0.5 inside a
        // group at 0.5 ends at 0.25.
        layer->inheritFromGroup(groupOpacity, groupVisible);
        layers_.push_back(std::move(*layer));
    } else if (std::strcmp(kind, "objectgroup") == 0) {
        std::optional<TmxObjectGroup> group = TmxObjectGroup::read(child, pixelHeight(), error);
        if (!group) {
            return false;
        }
        objectGroups_.push_back(std::move(*group));
    } else if (std::strcmp(kind, "group") == 0) {
        double own = 1.0;
        if (!readTmxNumber(child, "opacity", 1.0, own, error)) {
            error = "group \"" + std::string(child.attribute("name").as_string()) + "\": " + error;
            return false;
        }
        // Each group's own value is clamped before the product, so an opacity of 3 cannot undo the
        // dimming of an outer group.
        const float opacity = groupOpacity * static_cast<float>(std::clamp(own, 0.0, 1.0));
        const bool visible = groupVisible && child.attribute("visible").as_int(1) != 0;
        return readChildren(child, baseDir, opacity, visible, depth + 1, error);
    }
    return true;
}

// The result points into layers_, so it must not outlive the map.
const TmxTileLayer* TmxMap::layerNamed(const std::string& name) const {
    const auto found = std::find_if(layers_.begin(), layers_.end(),
                                    [&name](const TmxTileLayer& layer) { return layer.name() == name; });
    return found == layers_.end() ? nullptr : &*found;
}

const TmxObjectGroup* TmxMap::objectGroupNamed(const std::string& name) const {
    const auto found = std::find_if(objectGroups_.begin(), objectGroups_.end(),
                                    [&name](const TmxObjectGroup& group) { return group.name() == name; });
    return found == objectGroups_.end() ? nullptr : &*found;
}

// With tilesets starting at 1 and 101, gid 0x80000069 loses its flip flag, becomes 105 and selects
// the second one.
const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const {
    gid &= ~TmxTileLayer::kFlipFlags;
    const TmxTileset* best = nullptr;
    for (const TmxTileset& tileset : tilesets_) {
        // Compares against the best so far, so the result does not depend on the tilesets being
        // sorted by firstGid.
        if (gid >= tileset.firstGid() && (!best || tileset.firstGid() > best->firstGid())) {
            best = &tileset;
        }
    }
    // A gid past the end of the chosen tileset gives null; there is no falling back to a lower
    // one. If the tileset at 101 has 3 tiles, 105 is unknown.
    return best && best->containsGid(gid) ? best : nullptr;
}

} // namespace eng
