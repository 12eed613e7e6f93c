#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tmx/TmxObjectGroup.h"
#include "engine/tmx/TmxTileLayer.h"
#include "engine/tmx/TmxTileset.h"
#include "engine/tmx/TmxXml.h"

namespace eng {

// A TMX tile map as read from its file: orthogonal, fixed size. Pure data,
// no drawing. Layers inside group layers are read as top-level layers, with
// the group's opacity and visibility folded in; image layers are skipped.
class TmxMap final {
public:
    // Reads a map file; external tilesets and images are found relative to it.
    // On failure returns nothing and, when `error` is given, says why.
    static std::optional<TmxMap> loadFromFile(const std::string& path, std::string* error);
    // Reads a map from text; `baseDir` stands in for the map file's folder.
    static std::optional<TmxMap> loadFromString(const std::string& xml, const std::string& baseDir,
                                                std::string* error);

    // Size in tiles and tile size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    int pixelWidth() const { return width_ * tileWidth_; }
    int pixelHeight() const { return height_ * tileHeight_; }

    const TmxProperties& properties() const { return properties_; }
    // In file order; a gid's tileset is the one with the largest firstGid not above it.
    const std::vector<TmxTileset>& tilesets() const { return tilesets_; }
    const std::vector<TmxTileLayer>& layers() const { return layers_; }
    const std::vector<TmxObjectGroup>& objectGroups() const { return objectGroups_; }

    // The first tile layer, or object group, with that name; null when there is none.
    const TmxTileLayer* layerNamed(const std::string& name) const;
    const TmxObjectGroup* objectGroupNamed(const std::string& name) const;
    // The tileset that holds `gid` (flags removed), or null for 0 and unknown gids.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;

private:
    bool readMap(const pugi::xml_node& map, const std::string& baseDir, std::string& error);
    bool readMapAttributes(const pugi::xml_node& map, std::string& error);
    bool readChildren(const pugi::xml_node& parent, const std::string& baseDir, float groupOpacity,
                      bool groupVisible, int depth, std::string& error);
    bool readChild(const pugi::xml_node& child, const std::string& baseDir, float groupOpacity,
                   bool groupVisible, int depth, std::string& error);

    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    TmxProperties properties_;
    std::vector<TmxTileset> tilesets_;
    std::vector<TmxTileLayer> layers_;
    std::vector<TmxObjectGroup> objectGroups_;
};

} // namespace eng
