#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/tmx/TmxXml.h"

namespace eng {

// One object of an object group: field name -> text. Always holds "x", "y",
// "width", "height" and "name" (empty when unnamed); "id", "type", "gid" and
// "rotation" when the file gives them; then every custom property (a custom
// property never replaces one of these fields).
//
// Positions are in map pixels with y up from the map's bottom edge, at the
// object's bottom-left: y = mapHeight - tmxY - height for rectangles and
// points, y = mapHeight - tmxY for tile objects (whose TMX y is already their
// bottom). Numbers are written as plain decimals with at most four decimal
// places and no trailing zeros ("100", "539.3", "-2.25"), so that reading them
// back as float and truncating toward zero gives the whole part the file meant.
using TmxObject = TmxProperties;

// An <objectgroup> of a TMX map: its objects in file order.
class TmxObjectGroup final {
public:
    static std::optional<TmxObjectGroup> read(const pugi::xml_node& element, int mapHeightPixels,
                                              std::string& error);

    const std::string& name() const { return name_; }
    float opacity() const { return opacity_; }
    bool visible() const { return visible_; }
    const TmxProperties& properties() const { return properties_; }
    const std::vector<TmxObject>& objects() const { return objects_; }
    // The first object whose "name" is `name`, or null.
    const TmxObject* objectNamed(const std::string& name) const;

    // The text form used for every number of an object (see TmxObject).
    static std::string formatNumber(double value);

private:
    bool readObject(const pugi::xml_node& element, int mapHeightPixels, std::string& error);

    std::string name_;
    float opacity_ = 1.0f;
    bool visible_ = true;
    TmxProperties properties_;
    std::vector<TmxObject> objects_;
};

} // namespace eng
