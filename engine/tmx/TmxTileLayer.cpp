/*
 * Decodes a layer element into a grid of gids and a parallel grid of flip flags. The attributes
 * are read first, because they fix the tile count that the data must match. One of three decoders,
 * chosen by the encoding, then fills a plain vector of raw gids, and splitFlipFlags separates the
 * flags from it. Each decoder refuses data with too few or too many tiles, and the bounds-checked
 * lookups rely on that when they index the grids.
 */
#include "engine/tmx/TmxTileLayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <utility>

#include <pugixml.hpp>
#include <zlib.h>

namespace eng {

namespace {

// A larger layer is taken for a broken file rather than allocated.
constexpr long long kMaxTiles = 1LL << 24;

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char* skipSpace(const char* p, const char* end) {
    while (p != end && isSpace(*p)) {
        ++p;
    }
    return p;
}

// Accepts numbers separated by commas with white space around them, and one comma after the last
// number. "1,,2" fails because no number starts at the second comma, and "1 2" fails because a
// comma must follow the 1.
bool decodeCsv(const std::string& text, std::size_t count, std::vector<std::uint32_t>& gids,
               std::string& error) {
    gids.clear();
    gids.reserve(count);
    const char* p = skipSpace(text.data(), text.data() + text.size());
    const char* end = text.data() + text.size();
    while (p != end) {
        // Parsed in a wider type so that 4294967296 arrives whole and is refused below, rather
        // than wrapping to 0 in the cast. A minus sign is not accepted for an unsigned type.
        unsigned long long value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || value > UINT32_MAX) {
            error = "bad CSV tile data near \"" + std::string(p, std::min<std::size_t>(12, end - p)) + "\"";
            return false;
        }
        // Tested before the push, so a file with endless numbers cannot grow the vector past
        // `count`.
        if (gids.size() == count) {
            error = "CSV tile data has more than " + std::to_string(count) + " tiles";
            return false;
        }
        gids.push_back(static_cast<std::uint32_t>(value));
        p = skipSpace(next, end);
        if (p != end && *p == ',') {
            p = skipSpace(p + 1, end);
        } else if (p != end) {
            error = std::string("bad CSV tile data: unexpected '") + *p + "'";
            return false;
        }
    }
    if (gids.size() != count) {
        error = "CSV tile data has " + std::to_string(gids.size()) + " tiles, expected " + std::to_string(count);
        return false;
    }
    return true;
}

// Gives the 6-bit value of a character, for example 26 for 'a' and 52 for '0', or -1 for one
// outside the alphabet. The caller handles '=' before asking.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers 6 bits per character and emits a byte whenever 8 or more are waiting. "AQ==" gives the
// values 0 and 16, so 12 bits: the top 8 make the byte 1 and the last 4 are dropped. The length of
// the result is left for gidsFromBytes to judge.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            // Once padding has begun, only white space and more '=' may follow.
            padding = true;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding) {
            error = "bad base64 tile data";
            return false;
        }
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Bits already emitted stay in the accumulator above the new byte; the cast cuts them
            // off, and later shifts push them out.
            bytes.push_back(static_cast<std::uint8_t>(accumulator >> bits));
        }
    }
    return true;
}

// Inflates a zlib or gzip stream (window bits 15 + 32 detect either) that must
// unpack to exactly `expected` bytes.
bool inflateBytes(const std::vector<std::uint8_t>& packed, std::size_t expected, std::vector<std::uint8_t>& bytes,
                  std::string& error) {
    // avail_in is a uInt, so a longer input would be cut by the cast below.
    if (packed.size() > UINT_MAX) {
        error = "compressed tile data too large";
        return false;
    }
    z_stream stream;
    // Null allocator fields make zlib use its default memory functions; inflateInit2 reads them,
    // so they must be set first.
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "cannot start decompressing tile data";
        return false;
    }
    // One spare byte shows whether the stream holds more than expected.
    bytes.assign(expected + 1, 0);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    // Fits a uInt, since kMaxTiles limits the output to 4 x 2^24 bytes plus the spare one.
    stream.avail_out = static_cast<uInt>(bytes.size());
    // Input and output are both complete in memory, so a single call with Z_FINISH must reach the
    // end of the stream; any other result is a failure.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    const bool outputFull = stream.avail_out == 0;
    const uInt trailing = stream.avail_in;
    // Ended before the results are judged, so that none of the returns below leaks zlib's state.
    inflateEnd(&stream);
    if (result == Z_DATA_ERROR) {
        error = "compressed tile data is corrupt";
        return false;
    }
    if (result != Z_STREAM_END) {
        // Without an end of stream, a full buffer means there was more to unpack, and room left
        // over means the input ran out.
        error = outputFull ? "compressed tile data unpacks to more than " + std::to_string(expected) + " bytes"
                           : "compressed tile data is cut short";
        return false;
    }
    // Decoding stops at the end of the first stream, so a second gzip member, for example, shows
    // up as leftover input.
    if (trailing != 0) {
        error = "compressed tile data has " + std::to_string(trailing) + " bytes after its end";
        return false;
    }
    // Shrunk to the real length, so that a complete stream that is too short, or one byte too
    // long, fails the size test in gidsFromBytes.
    bytes.resize(produced);
    return true;
}

bool gidsFromBytes(const std::vector<std::uint8_t>& bytes, std::size_t count, std::vector<std::uint32_t>& gids,
                   std::string& error) {
    if (bytes.size() != count * 4) {
        error = "tile data has " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(count * 4);
        return false;
    }
    gids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* b = &bytes[i * 4];
        // TMX stores gids in little-endian order, and shifting makes the host's byte order
        // irrelevant: 05 00 00 80 becomes 0x80000005. Each byte is widened first because it would
        // otherwise be promoted to a signed int, which 0x80 << 24 does not fit.
        gids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                  static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    return true;
}

bool decodeBase64Layer(const std::string& text, const std::string& compression, std::size_t count,
                       std::vector<std::uint32_t>& gids, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64(text, bytes, error)) {
        return false;
    }
    if (compression == "zlib" || compression == "gzip") {
        // Moved aside because inflateBytes reads one vector while it overwrites the other.
        std::vector<std::uint8_t> packed = std::move(bytes);
        if (!inflateBytes(packed, count * 4, bytes, error)) {
            return false;
        }
    } else if (!compression.empty()) {
        error = "unsupported tile data compression \"" + compression + "\"";
        return false;
    }
    return gidsFromBytes(bytes, count, gids, error);
}

bool decodeTileElements(const pugi::xml_node& data, std::size_t count, std::vector<std::uint32_t>& gids,
                        std::string& error) {
    gids.clear();
    for (pugi::xml_node tile : data.children("tile")) {
        if (gids.size() == count) {
            error = "tile data has more than " + std::to_string(count) + " tiles";
            return false;
        }
        // An absent gid is an empty cell; anything but a plain number is an error, as in CSV.
        const char* text = tile.attribute("gid").as_string("0");
        const char* end = text + std::strlen(text);
        std::uint32_t gid = 0;
        const auto [next, ec] = std::from_chars(text, end, gid);
        // Text left after the number, as in "12x", is refused, and so are an empty gid and one
        // past 32 bits.
        if (ec != std::errc() || next != end) {
            error = "bad tile gid \"" + std::string(text, std::min<std::size_t>(12, end - text)) + "\"";
            return false;
        }
        gids.push_back(gid);
    }
    if (gids.size() != count) {
        error = "tile data has " + std::to_string(gids.size()) + " tiles, expected " + std::to_string(count);
        return false;
    }
    return true;
}

} // namespace

std::optional<TmxTileLayer> TmxTileLayer::read(const pugi::xml_node& element, int mapWidth, int mapHeight,
                                               std::string& error) {
    TmxTileLayer layer;
    // Messages from readAttributes already name the layer, so they pass unchanged; those from
    // readData get the name added below.
    if (!layer.readAttributes(element, mapWidth, mapHeight, error)) {
        return std::nullopt;
    }
    const pugi::xml_node data = element.child("data");
    if (!data) {
        error = "layer \"" + layer.name_ + "\" has no <data>";
        return std::nullopt;
    }
    if (!layer.readData(data, error)) {
        error = "layer \"" + layer.name_ + "\": " + error;
        return std::nullopt;
    }
    readTmxProperties(element, layer.properties_);
    return layer;
}

bool TmxTileLayer::readAttributes(const pugi::xml_node& element, int mapWidth, int mapHeight, std::string& error) {
    name_ = element.attribute("name").as_string();
    width_ = element.attribute("width").as_int(mapWidth);
    height_ = element.attribute("height").as_int(mapHeight);
    // The product is taken in 64 bits, as 70000 x 70000 overflows an int. Positive sides also make
    // the conversion to size_t in readData valid.
    if (width_ <= 0 || height_ <= 0 || static_cast<long long>(width_) * height_ > kMaxTiles) {
        error = "layer \"" + name_ + "\" has a bad size " + std::to_string(width_) + "x" + std::to_string(height_);
        return false;
    }
    double opacity = 1.0, offsetX = 0.0, offsetY = 0.0;
    std::string why;
    if (!readTmxNumber(element, "opacity", 1.0, opacity, why) || !readTmxNumber(element, "offsetx", 0.0, offsetX, why) ||
        !readTmxNumber(element, "offsety", 0.0, offsetY, why)) {
        error = "layer \"" + name_ + "\": " + why;
        return false;
    }
    opacity_ = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
    visible_ = element.attribute("visible").as_int(1) != 0;
    offsetX_ = static_cast<float>(offsetX);
    offsetY_ = static_cast<float>(offsetY);
    return true;
}

bool TmxTileLayer::readData(const pugi::xml_node& data, std::string& error) {
    if (data.child("chunk")) {
        error = "infinite maps (chunked tile data) are not supported";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    std::vector<std::uint32_t> rawGids;
    bool ok = false;
    if (encoding == "csv") {
        ok = decodeCsv(data.text().as_string(), count, rawGids, error);
    } else if (encoding == "base64") {
        ok = decodeBase64Layer(data.text().as_string(), compression, count, rawGids, error);
    } else if (encoding.empty()) {
        // In TMX, data without an encoding attribute holds one tile element per cell.
        ok = decodeTileElements(data, count, rawGids, error);
    } else {
        error = "unknown tile data encoding \"" + encoding + "\"";
    }
    if (ok) {
        // The decoders leave the flags in place, so this one step serves all three encodings.
        splitFlipFlags(rawGids);
    }
    return ok;
}

// Splits 0xC0000007 into flip bits 6 and gid 7. The caller's vector is moved into gids_ and must
// not be used afterwards.
void TmxTileLayer::splitFlipFlags(std::vector<std::uint32_t>& rawGids) {
    flips_.resize(rawGids.size());
    for (std::size_t i = 0; i < rawGids.size(); ++i) {
        flips_[i] = static_cast<std::uint8_t>((rawGids[i] & kFlipFlags) >> 29);
        rawGids[i] &= ~kFlipFlags;
    }
    gids_ = std::move(rawGids);
}

// Both axes need the test: in a flat array, column -1 would otherwise read the last cell of the
// row above.
bool TmxTileLayer::inside(int column, int row) const {
    return column >= 0 && row >= 0 && column < width_ && row < height_;
}

std::uint32_t TmxTileLayer::gidAt(int column, int row) const {
    // Row-major index: in a layer 10 wide, column 3 of row 2 is entry 23.
    return inside(column, row) ? gids_[static_cast<std::size_t>(row) * width_ + column] : 0;
}

std::uint32_t TmxTileLayer::flipFlagsAt(int column, int row) const {
    // Shifts the stored bits back to where the kFlip constants expect them, so 6 becomes
    // 0xC0000000.
    return inside(column, row) ? static_cast<std::uint32_t>(flips_[static_cast<std::size_t>(row) * width_ + column]) << 29
                               : 0;
}

// Changes the layer's own values, so a second call would apply the group twice. The caller passes
// the combined values of the nested groups in one call.
void TmxTileLayer::inheritFromGroup(float groupOpacity, bool groupVisible) {
    opacity_ *= std::clamp(groupOpacity, 0.0f, 1.0f);
    visible_ = visible_ && groupVisible;
}

} // namespace eng
