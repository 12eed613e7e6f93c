#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/tmx/TmxTileLayer.h"

namespace eng {

class Texture;
class TmxMap;
class TmxTileset;

// The drawable form of one tile layer of a TMXTiledMap. Its space is the
// map's, in pixels with y up from the map's bottom edge; tile coordinates
// count rows from the top as TMX does.
//
// The quads of every tile are built once, grouped by tileset, so drawing
// sends one batch per tileset and allocates nothing. Only the tiles that can
// reach the design area are sent.
class TMXLayer final : public Node {
public:
    // What is at one tile coordinate: gid 0 for an empty or outside cell.
    struct Tile {
        std::uint32_t gid = 0;
        // A subset of TmxTileLayer::kFlipFlags.
        std::uint32_t flipFlags = 0;
        // The cell's box in layer space.
        Rect bounds;
    };

    // `textures` has one entry per tileset of `map`, null for a tileset
    // without an image; `data` is one of `map`'s layers.
    static RefPtr<TMXLayer> create(const TmxTileLayer& data, const TmxMap& map,
                                   const std::vector<RefPtr<Texture>>& textures);
    using Node::init;
    bool init(const TmxTileLayer& data, const TmxMap& map, const std::vector<RefPtr<Texture>>& textures);

    const std::string& getLayerName() const { return data_.name(); }
    // Size in tiles.
    Size getLayerSize() const;
    const TmxProperties& getProperties() const { return data_.properties(); }

    // The gid (flags removed) at a tile coordinate; 0 when empty or outside.
    std::uint32_t getTileGIDAt(Vec2 tileCoord) const;
    Tile getTileAt(Vec2 tileCoord) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    // The quads of one tileset, row by row from the top, left to right in a row.
    struct Batch {
        RefPtr<Texture> texture;
        std::vector<Vertex> corners;         // 4 per tile, in drawQuad order, layer space
        std::vector<int> columns;            // per tile
        std::vector<int> rowStarts;          // first tile of each row, plus the end
    };
    // A whole-cell range, inclusive; empty when first > last.
    struct CellRange {
        int firstColumn = 0;
        int lastColumn = -1;
        int firstRow = 0;
        int lastRow = -1;
    };

    bool cellOf(Vec2 tileCoord, int& column, int& row) const;
    void buildBatches(const TmxMap& map, const std::vector<RefPtr<Texture>>& textures);
    void addTileQuad(Batch& batch, const TmxTileset& tileset, int column, int row);
    void closeRow();
    CellRange visibleCells(const Renderer& renderer, const AffineTransform& nodeToWorld) const;
    int gatherVisible(const Batch& batch, const CellRange& range, const AffineTransform& nodeToWorld, Color4B color);

    TmxTileLayer data_;
    float cellWidth_ = 0.0f;
    float cellHeight_ = 0.0f;
    float mapPixelHeight_ = 0.0f;
    // How far a tile's picture may reach out of its cell (big tiles, offsets).
    float overhang_ = 0.0f;
    std::vector<Batch> batches_;
    // Per-frame work space, sized at load for the largest batch.
    std::vector<Vertex> frameCorners_;
    std::vector<int> quadIndices_;
};

} // namespace eng
