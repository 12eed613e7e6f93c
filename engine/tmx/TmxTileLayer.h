#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tmx/TmxXml.h"

namespace eng {

// One tile layer of a TMX map as read from the file: a grid of gids, row 0
// at the top (as in TMX). Gids are stored without their flip flags; the
// flags are kept apart for drawing.
class TmxTileLayer final {
public:
    static constexpr std::uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr std::uint32_t kFlippedVertically = 0x40000000u;
    static constexpr std::uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr std::uint32_t kFlipFlags = kFlippedHorizontally | kFlippedVertically | kFlippedDiagonally;

    // Reads a <layer> element whose tile data is CSV, base64 (raw, zlib or
    // gzip) or plain <tile> elements. The layer's size defaults to the map's.
    static std::optional<TmxTileLayer> read(const pugi::xml_node& element, int mapWidth, int mapHeight,
                                            std::string& error);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float opacity() const { return opacity_; }
    bool visible() const { return visible_; }
    // Drawing offset in pixels (TMX axes: y down).
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }
    const TmxProperties& properties() const { return properties_; }

    // The gid at (column, row), 0 (empty) outside the layer.
    std::uint32_t gidAt(int column, int row) const;
    // The flip flags (a subset of kFlipFlags) at (column, row), 0 outside.
    std::uint32_t flipFlagsAt(int column, int row) const;
    // Row-major, width() * height() entries, flags removed.
    const std::vector<std::uint32_t>& gids() const { return gids_; }

    // Multiplies opacity and visibility in from an enclosing group layer.
    void inheritFromGroup(float groupOpacity, bool groupVisible);

private:
    bool readAttributes(const pugi::xml_node& element, int mapWidth, int mapHeight, std::string& error);
    bool readData(const pugi::xml_node& data, std::string& error);
    void splitFlipFlags(std::vector<std::uint32_t>& rawGids);
    bool inside(int column, int row) const;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    float opacity_ = 1.0f;
    bool visible_ = true;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    TmxProperties properties_;
    std::vector<std::uint32_t> gids_;
    // Flip flags shifted down to the low 3 bits, one byte per tile.
    std::vector<std::uint8_t> flips_;
};

} // namespace eng
