/*
 * Loads a TMX map and puts its tile layers into the scene. init() finds and parses the file, gets
 * one texture entry per tileset, then adds a TMXLayer child for each tile layer in file order. The
 * parsed map stays in map_, which answers later queries about sizes and object groups.
 */
#include "engine/tmx/TMXTiledMap.h"

#include <filesystem>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<TMXTiledMap> TMXTiledMap::create(const std::string& tmxFileName) {
    return eng::create<TMXTiledMap>(tmxFileName);
}

bool TMXTiledMap::init(const std::string& tmxFileName) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(tmxFileName);
    if (path.empty()) {
        log("TMX: cannot load map %s: file not found", tmxFileName.c_str());
        return false;
    }
    std::string error;
    std::optional<TmxMap> map = TmxMap::loadFromFile(path, &error);
    if (!map) {
        // The reader's message starts with the file's path.
        log("TMX: cannot load map %s", error.c_str());
        return false;
    }
    // From here on map_ is the one to read, since map has been moved from.
    map_ = std::move(*map);
    setContentSize(Size(static_cast<float>(map_.pixelWidth()), static_cast<float>(map_.pixelHeight())));

    const std::vector<RefPtr<Texture>> textures = loadTilesetTextures();
    int z = 0;
    for (const TmxTileLayer& data : map_.layers()) {
        RefPtr<TMXLayer> layer = TMXLayer::create(data, map_, textures);
        // z grows only for layers that were created, so a skipped one leaves no gap in the
        // z-order.
        if (!layer) {
            continue;
        }
        layers_.push_back(layer);
        addChild(layer, z++);
    }
    return true;
}

std::vector<RefPtr<Texture>> TMXTiledMap::loadTilesetTextures() const {
    std::vector<RefPtr<Texture>> textures;
    for (const TmxTileset& tileset : map_.tilesets()) {
        if (tileset.imagePath().empty()) {
            log("TMX: tileset \"%s\" has no image; its tiles are not drawn", tileset.name().c_str());
            // The null entry keeps this list in step with tilesets(), because TMXLayer finds a
            // tileset's texture by index.
            textures.push_back(nullptr);
            continue;
        }
        textures.push_back(TextureCache::getInstance().addImage(resolveTilesetImage(tileset.imagePath())));
    }
    return textures;
}

std::string TMXTiledMap::resolveTilesetImage(const std::string& imagePath) {
    // Maps name their tileset image relative to themselves; when the map was
    // copied away from its image, the asset folders may still hold it by name.
    std::error_code error;
    // With the error argument, exists() reports a failure as false instead of throwing. If the
    // bare file name is not found either, the original path is returned unchanged.
    if (std::filesystem::exists(imagePath, error)) {
        return imagePath;
    }
    const std::string byName = std::filesystem::path(imagePath).filename().string();
    return FileUtils::getInstance().isFileExist(byName) ? byName : imagePath;
}

Size TMXTiledMap::getMapSize() const {
    return Size(static_cast<float>(map_.width()), static_cast<float>(map_.height()));
}

Size TMXTiledMap::getTileSize() const {
    return Size(static_cast<float>(map_.tileWidth()), static_cast<float>(map_.tileHeight()));
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    // With duplicate names the first layer in file order wins. The caller gets a plain pointer
    // that does not keep the layer alive.
    for (const RefPtr<TMXLayer>& layer : layers_) {
        if (layer->getLayerName() == layerName) {
            return layer.get();
        }
    }
    return nullptr;
}

const TmxObjectGroup* TMXTiledMap::getObjectGroup(const std::string& groupName) const {
    return map_.objectGroupNamed(groupName);
}

} // namespace eng
