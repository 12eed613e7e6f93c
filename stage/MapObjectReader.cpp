/*
 * Turns the text fields of map objects into floats, with every number passing through parse.
 * Coordinates lose their fraction and fall back to 0, while properties keep theirs and fall back
 * to the caller's value.
 */
#include "stage/MapObjectReader.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"

eng::Vec2 MapObjectReader::position(const eng::TmxObject& object) {
    return eng::Vec2(truncatedCoordinate(object, "x"), truncatedCoordinate(object, "y"));
}

std::vector<eng::Vec2> MapObjectReader::positions(const eng::TmxObjectGroup& group) {
    std::vector<eng::Vec2> points;
    points.reserve(group.objects().size());
    for (const eng::TmxObject& object : group.objects()) {
        points.push_back(position(object));
    }
    return points;
}

float MapObjectReader::floatProperty(const eng::TmxObject& object, const std::string& name, float fallback) {
    const auto found = object.find(name);
    if (found == object.end()) {
        // An absent property is normal and falls back silently; only text that fails to parse is
        // logged.
        return fallback;
    }
    double value = 0.0;
    if (!parse(found->second, value)) {
        eng::log("tile map: property %s is not a plain number within 16777216 (\"%s\"), using %g", name.c_str(),
                 found->second.c_str(), static_cast<double>(fallback));
        return fallback;
    }
    return static_cast<float>(value);
}

// The result cannot tell an absent field from an empty one, which is why floatProperty does its
// own lookup.
std::string MapObjectReader::text(const eng::TmxObject& object, const std::string& name) {
    const auto found = object.find(name);
    return found == object.end() ? std::string() : found->second;
}

bool MapObjectReader::parse(const std::string& text, double& value) {
    const std::optional<double> read = eng::parseTmxNumber(text);
    // Failure also writes 0, so callers must go by the returned flag.
    value = read.value_or(0.0);
    return read.has_value();
}

float MapObjectReader::truncatedCoordinate(const eng::TmxObject& object, const std::string& name) {
    double value = 0.0;
    const std::string field = text(object, name);
    if (!parse(field, value)) {
        eng::log("tile map: object coordinate %s is not a number (\"%s\"), using 0", name.c_str(), field.c_str());
        return 0.0f;
    }
    // Truncating differs from flooring below zero: -3.7 becomes -3, not -4.
    return static_cast<float>(std::trunc(value));
}
