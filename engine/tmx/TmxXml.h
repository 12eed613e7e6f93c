#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
}

namespace eng {

// XML helpers shared by the TMX reader (maps and external tilesets).

// Custom properties of a TMX element (map, layer, object group, object),
// by name, as the text the file gives.
using TmxProperties = std::map<std::string, std::string>;

// Adds the <properties> children of `element` to `out`. Names already in
// `out` are kept, so built-in object fields cannot be overwritten by a
// custom property of the same name. Multi-line string properties carry
// their text in the element body instead of a value attribute.
void readTmxProperties(const pugi::xml_node& element, TmxProperties& out);

// Numbers a map gives (coordinates, offsets, opacities) are plain finite
// decimals no larger in size than this: far past any real map, small enough
// that a float still holds every whole number up to it.
constexpr double kMaxTmxNumber = 16777216.0;

// The whole of `text` as such a number; nothing for anything else ("nan",
// "inf", "1e40", "12px", "").
std::optional<double> parseTmxNumber(std::string_view text);

// The attribute `name` of `element` read by parseTmxNumber; `fallback` when
// it is absent. On bad text: false, with `error` naming the attribute and
// the text.
bool readTmxNumber(const pugi::xml_node& element, const char* name, double fallback, double& value,
                   std::string& error);

// Parses `text` into `document`. On failure `error` names `sourceName`, the
// line and what is wrong.
bool parseTmxXml(const std::string& text, const std::string& sourceName,
                 pugi::xml_document& document, std::string& error);

// Reads and parses the file at `path`; a file that cannot be read is an error too.
bool loadTmxXmlFile(const std::string& path, pugi::xml_document& document, std::string& error);

} // namespace eng
