// The TMX reader on any text: a map is read or refused with a reason, and
// whatever it reads keeps the promises the drawing and collision code build on.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/tmx/TmxMap.h"
#include "fuzz/FuzzEntry.h"

void fuzz::tmxMap(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // No base folder: external tilesets and images are looked for in none.
    const std::optional<eng::TmxMap> map = eng::TmxMap::loadFromString(text(data, size), "", &error);
    if (!map) {
        require(!error.empty(), "a refused map says why");
        return;
    }
    require(map->width() > 0 && map->height() > 0, "a read map has a size");
    for (const eng::TmxTileLayer& layer : map->layers()) {
        require(layer.opacity() >= 0.0f && layer.opacity() <= 1.0f, "layer opacity is within 0..1");
        require(std::abs(layer.offsetX()) <= eng::kMaxTmxNumber && std::abs(layer.offsetY()) <= eng::kMaxTmxNumber,
                "layer offsets are bounded numbers");
        for (int row = 0; row < layer.height(); ++row) {
            for (int column = 0; column < layer.width(); ++column) {
                if (const eng::TmxTileset* tileset = map->tilesetForGid(layer.gidAt(column, row))) {
                    tileset->imageRectForGid(layer.gidAt(column, row));
                }
            }
        }
    }
    for (const eng::TmxObjectGroup& group : map->objectGroups()) {
        for (const eng::TmxObject& object : group.objects()) {
            for (const char* field : {"x", "y", "width", "height"}) {
                const double value = std::strtod(object.at(field).c_str(), nullptr);
                require(std::isfinite(value) && std::fabs(value) <= 4 * eng::kMaxTmxNumber,
                        "object fields are bounded numbers");
            }
        }
    }
}

QR_FUZZ_TARGET(fuzz::tmxMap)
