#pragma once

#include <map>
#include <string>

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

// Parses `text` into `document`. On failure `error` names `sourceName`, the
// line and what is wrong.
bool parseTmxXml(const std::string& text, const std::string& sourceName,
                 pugi::xml_document& document, std::string& error);

// Reads and parses the file at `path`; a file that cannot be read is an error too.
bool loadTmxXmlFile(const std::string& path, pugi::xml_document& document, std::string& error);

} // namespace eng
