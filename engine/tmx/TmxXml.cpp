/*
 * Turns TMX text into a pugixml document and reads numbers and custom properties out of its
 * elements. A file is read whole into memory and then takes the same parse path as text already in
 * memory, so XML errors have one form for both. No state is kept between calls.
 */
#include "engine/tmx/TmxXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

namespace eng {

namespace {

int lineOfOffset(const std::string& text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::error_code ec;
    // Turns away directories before opening; with the error code argument, a file system error
    // gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return !in.bad();
}

} // namespace

std::optional<double> parseTmxNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [next, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12px" leaves `next` at the "p"
    // and fails the end test. "nan" and "inf" do parse, hence the finite check.
    if (text.empty() || ec != std::errc() || next != end || !std::isfinite(value) ||
        std::fabs(value) > kMaxTmxNumber) {
        return std::nullopt;
    }
    return value;
}

bool readTmxNumber(const pugi::xml_node& element, const char* name, double fallback, double& value,
                   std::string& error) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        // The fallback is not checked against the number range.
        value = fallback;
        return true;
    }
    const std::optional<double> read = parseTmxNumber(attribute.as_string());
    if (!read) {
        error = std::string(name) + " \"" + attribute.as_string() + "\" is not a number from -16777216 to 16777216";
        return false;
    }
    value = *read;
    return true;
}

void readTmxProperties(const pugi::xml_node& element, TmxProperties& out) {
    for (pugi::xml_node property : element.child("properties").children("property")) {
        const char* name = property.attribute("name").as_string();
        if (*name == '\0') {
            continue;
        }
        pugi::xml_attribute value = property.attribute("value");
        // A value attribute that is present but empty still wins over the body text. Of two
        // properties with one name, the first stays.
        out.emplace(name, value ? value.as_string() : property.text().as_string());
    }
}

bool parseTmxXml(const std::string& text, const std::string& sourceName,
                 pugi::xml_document& document, std::string& error) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        error = sourceName + ": line " + std::to_string(lineOfOffset(text, result.offset)) +
                ": bad XML (" + result.description() + ")";
        return false;
    }
    return true;
}

bool loadTmxXmlFile(const std::string& path, pugi::xml_document& document, std::string& error) {
    std::string text;
    if (!readWholeFile(path, text)) {
        error = path + ": cannot read the file";
        return false;
    }
    // pugixml's load_buffer copies its input, so the document stays valid after the local text is
    // gone.
    return parseTmxXml(text, path, document, error);
}

} // namespace eng
