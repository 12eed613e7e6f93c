/*
 * Turns one tile layer into textured quads and draws those that can be seen. init() builds them
 * once: buildBatches() walks the cells row by row, addTileQuad() appends a tile to its tileset's
 * batch, and closeRow() records where the row ends. draw() asks visibleCells() for a cell range,
 * then for each batch gatherVisible() writes the transformed corners of the tiles in that range to
 * frameCorners_. That buffer is shared, so a batch must be sent before the next one is gathered.
 */
#include "engine/tmx/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/tmx/TmxMap.h"

namespace eng {

namespace {

// Two triangles sharing the edge between corners 1 and 2; the corners run bottom-left,
// bottom-right, top-left, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Whole cells from `low` to `high` (in cells, may be fractional or huge),
// clamped to 0..count-1; none when either end is not a number or infinite.
void cellSpan(double low, double high, int count, int& first, int& last) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        first = 0;
        last = -1;
        return;
    }
    // Clamping comes before the cast because casting a double outside int's range is undefined.
    // The unequal limits make a span outside the grid empty: with count 10, 12.3 to 15 gives 10 to
    // 9, and -5 to -2 gives 0 to -1.
    first = static_cast<int>(std::clamp(std::floor(low), 0.0, static_cast<double>(count)));
    last = static_cast<int>(std::clamp(std::floor(high), -1.0, static_cast<double>(count - 1)));
}

// Texture coordinates of a tile's four corners (drawQuad order) after the
// TMX flips. Tiled flips the picture diagonally first, then horizontally,
// then vertically; a corner looks up its texel through the inverse, in the
// reverse order.
void flippedTexCoords(float u0, float u1, float vTop, float vBottom, std::uint32_t flips, Vec2 (&out)[4]) {
    // Corners in picture units: x 0 left, 1 right; y 0 top, 1 bottom.
    constexpr Vec2 kCorners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // With the diagonal and horizontal flips set, the top-right corner (1, 0) becomes (0, 0) and
    // shows the picture's top-left texel, which is a quarter turn clockwise.
    for (int i = 0; i < 4; ++i) {
        Vec2 p = kCorners[i];
        if (flips & TmxTileLayer::kFlippedVertically) p.y = 1.0f - p.y;
        if (flips & TmxTileLayer::kFlippedHorizontally) p.x = 1.0f - p.x;
        if (flips & TmxTileLayer::kFlippedDiagonally) std::swap(p.x, p.y);
        out[i] = {u0 + (u1 - u0) * p.x, vTop + (vBottom - vTop) * p.y};
    }
}

} // namespace

RefPtr<TMXLayer> TMXLayer::create(const TmxTileLayer& data, const TmxMap& map,
                                  const std::vector<RefPtr<Texture>>& textures) {
    return eng::create<TMXLayer>(data, map, textures);
}

bool TMXLayer::init(const TmxTileLayer& data, const TmxMap& map, const std::vector<RefPtr<Texture>>& textures) {
    data_ = data;
    cellWidth_ = static_cast<float>(map.tileWidth());
    cellHeight_ = static_cast<float>(map.tileHeight());
    mapPixelHeight_ = static_cast<float>(map.pixelHeight());
    setName(data.name());
    setContentSize(Size(static_cast<float>(map.pixelWidth()), mapPixelHeight_));
    // TMX offsets count y downwards, while the node's y goes up.
    setPosition(data.offsetX(), -data.offsetY());
    setOpacity(static_cast<std::uint8_t>(std::lround(data.opacity() * 255.0f)));
    setVisible(data.visible());
    buildBatches(map, textures);
    return true;
}

Size TMXLayer::getLayerSize() const {
    return Size(static_cast<float>(data_.width()), static_cast<float>(data_.height()));
}

bool TMXLayer::cellOf(Vec2 tileCoord, int& column, int& row) const {
    // Flooring sends -0.5 to -1, so it is rejected; a plain cast would land it in cell 0. The
    // range is tested on floats, before the casts, which huge values would overflow.
    const float x = std::floor(tileCoord.x);
    const float y = std::floor(tileCoord.y);
    // Written so that NaN fails too.
    if (!(x >= 0.0f && y >= 0.0f && x < static_cast<float>(data_.width()) &&
          y < static_cast<float>(data_.height()))) {
        return false;
    }
    column = static_cast<int>(x);
    row = static_cast<int>(y);
    return true;
}

std::uint32_t TMXLayer::getTileGIDAt(Vec2 tileCoord) const {
    int column = 0;
    int row = 0;
    return cellOf(tileCoord, column, row) ? data_.gidAt(column, row) : 0;
}

TMXLayer::Tile TMXLayer::getTileAt(Vec2 tileCoord) const {
    int column = 0;
    int row = 0;
    if (!cellOf(tileCoord, column, row)) {
        return {};
    }
    // Rows count from the top but y from the bottom: in a map 160 high with cells of 32, row 0
    // starts at y 128 and row 4 at 0. An empty cell inside the layer still gets its bounds.
    const Rect bounds(static_cast<float>(column) * cellWidth_,
                      mapPixelHeight_ - static_cast<float>(row + 1) * cellHeight_, cellWidth_, cellHeight_);
    return {data_.gidAt(column, row), data_.flipFlagsAt(column, row), bounds};
}

void TMXLayer::buildBatches(const TmxMap& map, const std::vector<RefPtr<Texture>>& textures) {
    const std::vector<TmxTileset>& tilesets = map.tilesets();
    batches_.assign(tilesets.size(), Batch{});
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        batches_[i].texture = i < textures.size() ? textures[i] : nullptr;
        // rowStarts ends up with one entry per row plus one: rows of 3, 0 and 2 tiles give 0, 3,
        // 3, 5.
        batches_[i].rowStarts.push_back(0);
    }
    int undrawable = 0;
    for (int row = 0; row < data_.height(); ++row) {
        for (int column = 0; column < data_.width(); ++column) {
            const std::uint32_t gid = data_.gidAt(column, row);
            const TmxTileset* tileset = gid != 0 ? map.tilesetForGid(gid) : nullptr;
            // The batch index is the tileset's position in the map's list, so tilesetForGid() has
            // to return a pointer into that same vector, and no batch may be removed until the
            // loop is done.
            Batch* batch = tileset ? &batches_[static_cast<std::size_t>(tileset - tilesets.data())] : nullptr;
            if (batch && batch->texture) {
                addTileQuad(*batch, *tileset, column, row);
            } else if (gid != 0) {
                ++undrawable;
            }
        }
        closeRow();
    }
    std::erase_if(batches_, [](const Batch& batch) { return batch.columns.empty(); });
    std::size_t largest = 0;
    for (const Batch& batch : batches_) {
        largest = std::max(largest, batch.columns.size());
    }
    frameCorners_.resize(largest * 4);
    quadIndices_.resize(largest * 6);
    for (std::size_t i = 0; i < quadIndices_.size(); ++i) {
        // The pattern repeats every 6 entries, 4 corners further on: entry 7 is 7 / 6 * 4 + 1 = 5.
        quadIndices_[i] = static_cast<int>(i / 6 * 4) + kQuadIndices[i % 6];
    }
    if (undrawable > 0) {
        log("TMX: layer \"%s\": %d tiles have no tileset image and are not drawn", data_.name().c_str(), undrawable);
    }
}

void TMXLayer::closeRow() {
    for (Batch& batch : batches_) {
        batch.rowStarts.push_back(static_cast<int>(batch.columns.size()));
    }
}

// Tiles must arrive row by row with rising columns, as gatherVisible() runs binary searches on
// them. The batch must have a texture.
void TMXLayer::addTileQuad(Batch& batch, const TmxTileset& tileset, int column, int row) {
    const std::uint32_t gid = data_.gidAt(column, row);
    const std::optional<TmxTileset::ImageRect> rect = tileset.imageRectForGid(gid);
    const float texWidth = static_cast<float>(batch.texture->pixelsWide());
    const float texHeight = static_cast<float>(batch.texture->pixelsHigh());
    float u0 = 0.0f, u1 = 1.0f, vTop = 0.0f, vBottom = 1.0f;
    // A missing image shows the placeholder whole on every tile.
    if (rect && !batch.texture->isPlaceholder() && texWidth > 0.0f && texHeight > 0.0f) {
        // Half a texel in from each edge, so filtering never picks up the neighbouring tile.
        u0 = (static_cast<float>(rect->x) + 0.5f) / texWidth;
        u1 = (static_cast<float>(rect->x + rect->width) - 0.5f) / texWidth;
        vTop = (static_cast<float>(rect->y) + 0.5f) / texHeight;
        vBottom = (static_cast<float>(rect->y + rect->height) - 0.5f) / texHeight;
    }
    Vec2 texCoords[4];
    flippedTexCoords(u0, u1, vTop, vBottom, data_.flipFlagsAt(column, row), texCoords);

    // The picture stands on its cell's bottom-left corner, moved by the tileset's offset (TMX y down).
    const float left = static_cast<float>(column) * cellWidth_ + static_cast<float>(tileset.tileOffsetX());
    const float bottom =
        mapPixelHeight_ - static_cast<float>(row + 1) * cellHeight_ - static_cast<float>(tileset.tileOffsetY());
    const float width = static_cast<float>(tileset.tileWidth());
    const float height = static_cast<float>(tileset.tileHeight());
    // The quad has the tileset's tile size, not the cell's: a 32 x 64 tile on 32 x 32 cells,
    // without an offset, reaches 32 pixels above its cell.
    const Vec2 positions[4] = {{left, bottom}, {left + width, bottom}, {left, bottom + height},
                               {left + width, bottom + height}};
    for (int i = 0; i < 4; ++i) {
        // The colour here is only a filler; gatherVisible() puts in the node's current one.
        batch.corners.push_back({positions[i], Color4B(), texCoords[i]});
    }
    batch.columns.push_back(column);

    const float cellLeft = static_cast<float>(column) * cellWidth_;
    const float cellBottom = mapPixelHeight_ - static_cast<float>(row + 1) * cellHeight_;
    // Keeps the largest reach over any side so far; a 32 x 64 tile on a 32 x 32 cell gives 32.
    // visibleCells() widens its range by this much, or tall tiles would vanish while their cell is
    // just off screen.
    overhang_ = std::max({overhang_, cellLeft - left, left + width - (cellLeft + cellWidth_), cellBottom - bottom,
                          bottom + height - (cellBottom + cellHeight_)});
}

TMXLayer::CellRange TMXLayer::visibleCells(const Renderer& renderer, const AffineTransform& nodeToWorld) const {
    CellRange range;
    const float determinant = nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c;
    // A transform made of a bad number draws nothing rather than anything.
    if (!std::isfinite(determinant) || determinant == 0.0f || !std::isfinite(nodeToWorld.tx) ||
        !std::isfinite(nodeToWorld.ty)) {
        return range;
    }
    const Rect view = nodeToWorld.inverted().applyToRect(Rect(Vec2(), renderer.designSize()));
    const double pad = overhang_;
    cellSpan((view.getMinX() - pad) / cellWidth_, (view.getMaxX() + pad) / cellWidth_, data_.width(),
             range.firstColumn, range.lastColumn);
    // Rows count from the top, so the view's upper edge gives the first row. With a map 320 high,
    // cells of 32, no overhang and a view from y 100 to 200, the rows run from 120 / 32 to 220 /
    // 32, that is 3 to 6.
    cellSpan((mapPixelHeight_ - view.getMaxY() - pad) / cellHeight_,
             (mapPixelHeight_ - view.getMinY() + pad) / cellHeight_, data_.height(), range.firstRow, range.lastRow);
    return range;
}

int TMXLayer::gatherVisible(const Batch& batch, const CellRange& range, const AffineTransform& nodeToWorld,
                            Color4B color) {
    int quads = 0;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        const auto rowBegin = batch.columns.begin() + batch.rowStarts[row];
        const auto rowEnd = batch.columns.begin() + batch.rowStarts[row + 1];
        // Columns rise within a row, so two binary searches find the visible run: in columns 1, 4,
        // 5, 9 the range 4 to 8 yields 4 and 5.
        const auto first = std::lower_bound(rowBegin, rowEnd, range.firstColumn);
        const auto last = std::upper_bound(first, rowEnd, range.lastColumn);
        for (auto it = first; it != last; ++it) {
            const std::size_t tile = static_cast<std::size_t>(it - batch.columns.begin());
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const Vertex& source = batch.corners[tile * 4 + corner];
                frameCorners_[static_cast<std::size_t>(quads) * 4 + corner] = {nodeToWorld.apply(source.position),
                                                                               color, source.texCoord};
            }
            ++quads;
        }
    }
    return quads;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || batches_.empty()) {
        return;
    }
    const CellRange range = visibleCells(renderer, nodeToWorld);
    if (range.firstColumn > range.lastColumn || range.firstRow > range.lastRow) {
        return;
    }
    const Color4B color(getDisplayedColor(), opacity);
    // Batches go out in the map's tileset order, not cell by cell, which sets the drawing order
    // where pictures of two tilesets overlap.
    for (const Batch& batch : batches_) {
        const int quads = gatherVisible(batch, range, nodeToWorld, color);
        if (quads > 0) {
            // Gathered quads are packed from 0, so the first quads * 6 prepared indices fit
            // whichever tiles were picked.
            renderer.drawTriangles(batch.texture.get(), frameCorners_.data(), quads * 4, quadIndices_.data(),
                                   quads * 6, BlendFunc::alphaBlend());
        }
    }
}

} // namespace eng
