#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tmx/TMXLayer.h"
#include "engine/tmx/TmxMap.h"

namespace eng {

class Texture;

// A TMX tile map in the scene: one TMXLayer child per tile layer (in file
// order, z-order 0, 1, ...) and the object groups for the game to read.
// The node's space is the map's in pixels (one pixel per design unit), y up
// from the map's bottom edge; the content size is the map's pixel size.
class TMXTiledMap final : public Node {
public:
    // Loads `tmxFileName`, found through FileUtils (an existing path also
    // works). Null, with a log line, when the map cannot be read. Missing
    // tileset images show the placeholder picture.
    static RefPtr<TMXTiledMap> create(const std::string& tmxFileName);
    using Node::init;
    bool init(const std::string& tmxFileName);

    // Size in tiles, and the size of one tile.
    Size getMapSize() const;
    Size getTileSize() const;

    // The drawable layer of that name, or null.
    TMXLayer* getLayer(const std::string& layerName) const;
    // The object group of that name, or null.
    const TmxObjectGroup* getObjectGroup(const std::string& groupName) const;
    const std::vector<TmxObjectGroup>& getObjectGroups() const { return map_.objectGroups(); }
    const TmxProperties& getProperties() const { return map_.properties(); }
    // Everything read from the file.
    const TmxMap& getMapData() const { return map_; }

    // The tileset image to load: the path the map gives when it exists, else
    // the same file name through the asset folders.
    static std::string resolveTilesetImage(const std::string& imagePath);

private:
    std::vector<RefPtr<Texture>> loadTilesetTextures() const;

    TmxMap map_;
    std::vector<RefPtr<TMXLayer>> layers_;  // also children, in file order
};

} // namespace eng
