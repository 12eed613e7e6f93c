#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/tmx/TmxXml.h"

namespace eng {

// One tileset of a TMX map: a grid of tiles cut from one image. Tiles of
// image-collection tilesets (one image per tile) are not supported; such a
// tileset reads without an image and its tiles are not drawn.
class TmxTileset final {
public:
    // A tile's place in the tileset image, in image pixels from the top-left.
    struct ImageRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Reads a map's <tileset> element. An element with a "source" attribute
    // names an external .tsx file, found relative to `baseDir` (the folder of
    // the map); the image path is resolved against the folder of the file
    // that names it.
    static std::optional<TmxTileset> read(const pugi::xml_node& element, const std::string& baseDir,
                                          std::string& error);

    std::uint32_t firstGid() const { return firstGid_; }
    const std::string& name() const { return name_; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    int spacing() const { return spacing_; }
    int margin() const { return margin_; }
    int columns() const { return columns_; }
    int tileCount() const { return tileCount_; }
    // The image path as given in the file, and resolved against that file's folder.
    const std::string& imageSource() const { return imageSource_; }
    const std::string& imagePath() const { return imagePath_; }
    // 0 when the file does not say.
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    // Drawing offset of every tile, in pixels (TMX axes: y down).
    int tileOffsetX() const { return tileOffsetX_; }
    int tileOffsetY() const { return tileOffsetY_; }
    const TmxProperties& properties() const { return properties_; }

    // True when the (flag-free) gid names a tile of this tileset.
    bool containsGid(std::uint32_t gid) const;
    // Where the tile with this gid sits in the image; nothing when the gid is
    // not in this tileset.
    std::optional<ImageRect> imageRectForGid(std::uint32_t gid) const;

private:
    bool readAttributes(const pugi::xml_node& tileset, const std::string& sourceName, std::string& error);
    void readImage(const pugi::xml_node& tileset, const std::string& fileDir);
    void fillMissingGridCounts();

    std::uint32_t firstGid_ = 1;
    std::string name_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    int spacing_ = 0;
    int margin_ = 0;
    int columns_ = 0;
    int tileCount_ = 0;
    std::string imageSource_;
    std::string imagePath_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int tileOffsetX_ = 0;
    int tileOffsetY_ = 0;
    TmxProperties properties_;
};

} // namespace eng
