#pragma once

#include <string>
#include <vector>

#include "engine/tmx/TmxObjectGroup.h"
#include "engine/core/Vec2.h"

// Reads the numbers the stage takes from its map objects. Coordinates are
// truncated toward zero to whole numbers, so 100.7 places a thing at 100.
// Text that is not a plain finite number within eng::kMaxTmxNumber ("nan",
// "inf", "1e40", "1.5x") never stops the stage: it is logged and the default
// (0 for a coordinate) is used instead.
class MapObjectReader final {
public:
    // The object's "x" and "y", each truncated toward zero.
    static eng::Vec2 position(const eng::TmxObject& object);
    // The positions of every object of the group, in file order.
    static std::vector<eng::Vec2> positions(const eng::TmxObjectGroup& group);
    // A custom property read as a float; `fallback` when absent or not a number.
    static float floatProperty(const eng::TmxObject& object, const std::string& name, float fallback);
    // The text of a field, "" when absent.
    static std::string text(const eng::TmxObject& object, const std::string& name);

private:
    static bool parse(const std::string& text, double& value);
    static float truncatedCoordinate(const eng::TmxObject& object, const std::string& name);
};
