/*
 * Reads an object group into a list of text maps, one for each object. The numbers of an object
 * are parsed first, then y is turned to point up from the map's bottom edge, and the results are
 * written back as short decimals by formatNumber. One bad number fails the whole group, with the
 * group's name and the object's position in the message.
 */
#include "engine/tmx/TmxObjectGroup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

#include "engine/tmx/TmxTileLayer.h"

namespace eng {

namespace {

} // namespace

// Writes four decimals and trims: 539.3 becomes "539.3000" and then "539.3", while 100 becomes
// "100.0000", "100." and "100". std::to_chars ignores the locale, so the separator stays a point.
std::string TmxObjectGroup::formatNumber(double value) {
    // The longest double in this form takes 309 digits, a sign, a point and four decimals, which
    // fits.
    char buffer[512];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (ec != std::errc()) {
        return "0";
    }
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        // The search stops at the point at the latest, so zeros of the whole part, as in "100.",
        // survive.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0".
    return text == "-0" ? "0" : text;
}

std::optional<TmxObjectGroup> TmxObjectGroup::read(const pugi::xml_node& element, int mapHeightPixels,
                                                   std::string& error) {
    TmxObjectGroup group;
    group.name_ = element.attribute("name").as_string();
    double opacity = 1.0;
    if (!readTmxNumber(element, "opacity", 1.0, opacity, error)) {
        error = "object group \"" + group.name_ + "\": " + error;
        return std::nullopt;
    }
    group.opacity_ = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
    group.visible_ = element.attribute("visible").as_int(1) != 0;
    readTmxProperties(element, group.properties_);
    for (pugi::xml_node object : element.children("object")) {
        if (!group.readObject(object, mapHeightPixels, error)) {
            error = "object group \"" + group.name_ + "\": " + error;
            return std::nullopt;
        }
    }
    return group;
}

bool TmxObjectGroup::readObject(const pugi::xml_node& element, int mapHeightPixels, std::string& error) {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0, rotation = 0.0;
    std::string why;
    if (!readTmxNumber(element, "x", 0.0, x, why) || !readTmxNumber(element, "y", 0.0, y, why) ||
        !readTmxNumber(element, "width", 0.0, width, why) || !readTmxNumber(element, "height", 0.0, height, why) ||
        !readTmxNumber(element, "rotation", 0.0, rotation, why)) {
        // Only finished objects are in objects_, so its size plus one is the 1-based position of
        // the failing object.
        error = "object " + std::to_string(objects_.size() + 1) + ": " + why;
        return false;
    }
    TmxObject object;
    // The presence of the attribute, not its value, marks a tile object.
    const pugi::xml_attribute gid = element.attribute("gid");
    // A tile object's TMX y is its bottom edge already; other shapes give their top.
    const double bottomUp = gid ? mapHeightPixels - y : mapHeightPixels - y - height;
    object["x"] = formatNumber(x);
    // In a map 320 pixels high, y 64 and height 32 give 224 for a rectangle and 256 for a tile
    // object.
    object["y"] = formatNumber(bottomUp);
    object["width"] = formatNumber(width);
    object["height"] = formatNumber(height);
    object["name"] = element.attribute("name").as_string();
    if (const pugi::xml_attribute id = element.attribute("id")) {
        object["id"] = id.as_string();
    }
    // Newer Tiled versions write "class" where older ones wrote "type".
    if (const pugi::xml_attribute type = element.attribute("type") ? element.attribute("type")
                                                                    : element.attribute("class")) {
        object["type"] = type.as_string();
    }
    if (gid) {
        // Only the tile number is kept: 0x80000005 is stored as "5".
        object["gid"] = std::to_string(gid.as_uint(0) & ~TmxTileLayer::kFlipFlags);
    }
    if (element.attribute("rotation")) {
        object["rotation"] = formatNumber(rotation);
    }
    // Comes after the built-in fields, which must already be in place for the rule that a custom
    // property never replaces them.
    readTmxProperties(element, object);
    objects_.push_back(std::move(object));
    return true;
}

const TmxObject* TmxObjectGroup::objectNamed(const std::string& name) const {
    const auto found = std::find_if(objects_.begin(), objects_.end(), [&name](const TmxObject& object) {
        // at() cannot throw here, since readObject sets "name" on every object it stores.
        return object.at("name") == name;
    });
    return found == objects_.end() ? nullptr : &*found;
}

} // namespace eng
