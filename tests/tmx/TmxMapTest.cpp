/*
 * Checks how TmxMap turns TMX text into layers, objects and tilesets, and how it refuses bad
 * input. Small helpers build maps in memory: gids become little-endian bytes, may pass through
 * zlib, become base64 text and are set into a 3x2 map, so good and damaged data come from one
 * path. Other tests read fixture maps from kDataDir, whose expected numbers are stated here and
 * must change together with those files. A load gives an optional map plus an error text, and the
 * tests check the optional before they use the map.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tmx/TmxMap.h"

namespace {

using eng::TmxMap;
using eng::TmxTileLayer;

// Joined to file names with a "/" and compared exactly with the image paths the loader builds, so
// a trailing slash here would double the separator in the expected text.
const std::string kDataDir = QR_TEST_DATA;

// A 3x2 map whose single layer holds `data` (the inside of a <data> element
// with the given attributes).
std::string mapWithData(const std::string& dataAttributes, const std::string& data) {
    // Six cells means a decoder must end up with six gids, or 24 raw bytes; the size cases below
    // count on that. The attributes go in unescaped, and an empty string gives "<data >", which is
    // still valid XML.
    return "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">"
           "<layer name=\"L\" width=\"3\" height=\"2\"><data " +
           dataAttributes + ">" + data + "</data></layer></map>";
}

// Writes four bytes per gid, lowest byte first, whatever the byte order of the host. 0x80000002
// becomes 02 00 00 80, and the six gids of a full layer become 24 bytes.
std::vector<std::uint8_t> littleEndianBytes(const std::vector<std::uint32_t>& gids) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
        }
    }
    return bytes;
}

// Takes three bytes at a time and writes four characters for them. 24 bytes give 32 characters
// with no padding; 20 bytes give 28, the last being "=", because the final group has just two
// bytes.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero, so the last group is never read out of range. The
        // bytes 1, 0, 0 make the chunk 65536, whose four 6-bit pieces are 0, 16, 0, 0, written
        // "AQAA".
        const std::uint32_t chunk = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += alphabet[chunk >> 18 & 63];
        text += alphabet[chunk >> 12 & 63];
        // A missing second or third byte is marked with "=" in place of the "A" its zero bits
        // would give, which tells a decoder how many bytes the group really holds.
        text += i + 1 < bytes.size() ? alphabet[chunk >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return text;
}

// windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes, int windowBits) {
    // The zeroed struct leaves the allocator fields null, which makes zlib use its own malloc and
    // free.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer has to hold the whole stream, because deflate is called once with Z_FINISH; with
    // too little room it would not return Z_STREAM_END.
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    // zlib declares its input pointer without const by default, though deflate only reads through
    // it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused tail of the buffer. Left in place, its zero bytes would follow the
    // stream, and the loader reports bytes found after the end of compressed data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The top three bits of a gid are flip flags: 0x80000000 is horizontal, and 0x60000000 is vertical
// and diagonal together. The list covers a plain gid, an empty cell, one flag, two flags and all
// three, with the flagged gids filling the second row.
const std::vector<std::uint32_t> kGids = {1, 0, 7, 0x80000002u, 0x60000003u, 0xE0000000u | 42u};
// kGids with the flag bits removed, in the same order: 0x80000002 becomes 2, and 0xE0000000 | 42
// becomes 42. A change to one list needs the same change in the other.
const std::vector<std::uint32_t> kMaskedGids = {1, 0, 7, 2, 3, 42};

// A name other than "zlib" or "gzip" gives plain base64 with no compression. The zstd case below
// passes "" here and names zstd in the attributes alone, since the loader should refuse by the
// name.
std::string encoded(const std::string& compression, const std::vector<std::uint32_t>& gids) {
    const std::vector<std::uint8_t> raw = littleEndianBytes(gids);
    if (compression == "zlib") return base64(deflated(raw, 15));
    if (compression == "gzip") return base64(deflated(raw, 15 + 16));
    return base64(raw);
}

// One layer written five ways has to load the same. The flags must leave the gids yet stay
// readable through flipFlagsAt, since drawing needs both.
TEST(TmxMapTest, DecodesEveryEncodingAndMasksFlipFlags) {
    struct Case {
        const char* label;
        std::string attributes;
        std::string data;
    };
    // The decimals are kGids written out: 2147483650 is 0x80000002, 1610612739 is 0x60000003 and
    // 3758096426 is 0xE000002A. A <tile/> without a gid stands for 0, and the line breaks and
    // spaces around the csv and base64 text must be skipped.
    const std::vector<Case> cases = {
        {"csv", "encoding=\"csv\"", "\n1,0,7,\n2147483650,1610612739,3758096426\n"},
        {"xml", "", "<tile gid=\"1\"/><tile/><tile gid=\"7\"/><tile gid=\"2147483650\"/>"
                    "<tile gid=\"1610612739\"/><tile gid=\"3758096426\"/>"},
        {"base64", "encoding=\"base64\"", "\n   " + encoded("", kGids) + "\n  "},
        {"base64+zlib", "encoding=\"base64\" compression=\"zlib\"", encoded("zlib", kGids)},
        {"base64+gzip", "encoding=\"base64\" compression=\"gzip\"", encoded("gzip", kGids)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const std::optional<TmxMap> map = TmxMap::loadFromString(mapWithData(c.attributes, c.data), "", &error);
        // An ASSERT ends the whole test, so later cases do not run after a failed load; going on
        // would dereference an empty optional.
        ASSERT_TRUE(map) << error;
        const TmxTileLayer* layer = map->layerNamed("L");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->gids(), kMaskedGids);
        // Arguments are column, then row. In a map three wide, (0, 1) is index 1 * 3 + 0 = 3, the
        // first flagged gid.
        EXPECT_EQ(layer->gidAt(0, 1), 2u);
        EXPECT_EQ(layer->flipFlagsAt(0, 1), TmxTileLayer::kFlippedHorizontally);
        EXPECT_EQ(layer->flipFlagsAt(1, 1), TmxTileLayer::kFlippedVertically | TmxTileLayer::kFlippedDiagonally);
        EXPECT_EQ(layer->flipFlagsAt(2, 1), TmxTileLayer::kFlipFlags);
        EXPECT_EQ(layer->flipFlagsAt(0, 0), 0u);
    }
}

// Reads a fixture map and looks up layers by name. A name that does not exist gives a null
// pointer, not an error, so callers have to test the result.
TEST(TmxMapTest, ReadsMapLayersAndProperties) {
    std::string error;
    const std::optional<TmxMap> map = TmxMap::loadFromFile(kDataDir + "/objects.tmx", &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->width(), 4);
    EXPECT_EQ(map->height(), 3);
    EXPECT_EQ(map->tileWidth(), 16);
    // The height in tiles times the tile height: 3 rows of 16 pixels. The object test below flips
    // its y values against this 48.
    EXPECT_EQ(map->pixelHeight(), 48);
    EXPECT_EQ(map->properties().at("music"), "forest.ogg");

    const TmxTileLayer* platforms = map->layerNamed("Platforms Layer");
    ASSERT_NE(platforms, nullptr);
    EXPECT_EQ(platforms->properties().at("solid"), "true");
    // Row 0 is the top row, as in the file.
    EXPECT_EQ(platforms->gidAt(0, 0), 1u);
    EXPECT_EQ(platforms->gidAt(3, 0), 2u);
    EXPECT_EQ(platforms->gidAt(1, 1), 3u);
    EXPECT_EQ(platforms->gidAt(3, 2), 4u);
    // The layer is 4 by 3, so these are one column left of it, one column right of it and one row
    // below it. Cells outside read as empty, which lets callers probe neighbours without a bounds
    // check.
    EXPECT_EQ(platforms->gidAt(-1, 0), 0u);
    EXPECT_EQ(platforms->gidAt(4, 0), 0u);
    EXPECT_EQ(platforms->gidAt(0, 3), 0u);

    const TmxTileLayer* decor = map->layerNamed("Decor");
    ASSERT_NE(decor, nullptr);
    EXPECT_FLOAT_EQ(decor->opacity(), 0.5f);
    EXPECT_FALSE(decor->visible());
    EXPECT_EQ(map->layerNamed("Missing"), nullptr);
    EXPECT_EQ(map->objectGroupNamed("Missing"), nullptr);
}

// TMX measures y down from the top and places a rectangle by its top-left corner, while the loaded
// objects measure y up from the bottom of the map. The new y is therefore the map height minus y
// minus the object's height. An object is a map from text to text, so the numbers are compared as
// strings.
TEST(TmxMapTest, ConvertsObjectsToYUpAtTheirBottomLeft) {
    std::string error;
    const std::optional<TmxMap> map = TmxMap::loadFromFile(kDataDir + "/objects.tmx", &error);
    ASSERT_TRUE(map) << error;
    const eng::TmxObjectGroup* group = map->objectGroupNamed("Spawn Point Layer");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->objects().size(), 4u);

    // Rectangle: 48 - 8 - 16.
    const eng::TmxObject* start = group->objectNamed("StartPoint");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->at("x"), "16");
    EXPECT_EQ(start->at("y"), "24");
    EXPECT_EQ(start->at("width"), "8");
    EXPECT_EQ(start->at("height"), "16");
    // A type or gid the object does not have leaves no key at all, so at() would throw for it;
    // count() is the way to ask.
    EXPECT_EQ(start->count("type"), 0u);
    EXPECT_EQ(start->count("gid"), 0u);

    // Point: 48 - 20.25.
    const eng::TmxObject* end = group->objectNamed("EndPoint");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->at("x"), "40.5");
    EXPECT_EQ(end->at("y"), "27.75");
    EXPECT_EQ(end->at("height"), "0");
    EXPECT_EQ(end->at("type"), "exit");

    // Tile object: its TMX y is already the bottom, 48 - 48; flip flags leave the gid.
    const eng::TmxObject& tile = group->objects()[2];
    EXPECT_EQ(tile.at("y"), "0");
    EXPECT_EQ(tile.at("gid"), "2");
    // Unlike type and gid above, the name key is there even when its text is empty.
    EXPECT_EQ(tile.at("name"), "");

    // Custom properties as text; a custom "x" does not replace the position.
    const eng::TmxObject& mover = group->objects()[3];
    EXPECT_EQ(mover.at("x"), "100.7");
    EXPECT_EQ(mover.at("y"), "47.7");
    // The position survives a trip through text: parsed back and cut to an int, "100.7" gives 100.
    EXPECT_EQ(static_cast<int>(std::stof(mover.at("x"))), 100);
    EXPECT_EQ(mover.at("MoveSpeed"), "1.5");
    EXPECT_EQ(mover.at("Direction"), "-1");
    EXPECT_EQ(mover.at("note"), "two\nlines");
}

// Numbers are rounded to four decimals and lose their trailing zeros, so 1/3 gives "0.3333" and
// 99.99999999 gives "100". The rounding also hides the tiny error of 640 - 100.7, and a value that
// rounds to zero loses its minus sign: -0.00001 gives "0", not "-0".
TEST(TmxMapTest, FormatsNumbersAsPlainDecimals) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"}, {-0.0, "0"}, {100.0, "100"}, {539.3, "539.3"}, {640.0 - 100.7, "539.3"},
        {-2.25, "-2.25"}, {1.0 / 3.0, "0.3333"}, {99.99999999, "100"}, {-0.00001, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(eng::TmxObjectGroup::formatNumber(value), text) << value;
    }
}

TEST(TmxMapTest, ReadsExternalTilesetWithPathsRelativeToIt) {
    std::string error;
    const std::optional<TmxMap> map = TmxMap::loadFromFile(kDataDir + "/external.tmx", &error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->tilesets().size(), 2u);

    const eng::TmxTileset& inline_ = map->tilesets()[0];
    // An image named inside the map file is resolved against the map's own folder.
    EXPECT_EQ(inline_.imagePath(), kDataDir + "/images/inline.png");

    // The tileset starts at gid 5, so gid 8 is its local tile 8 - 5 = 3.
    const eng::TmxTileset* rock = map->tilesetForGid(8);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->name(), "rock");
    EXPECT_EQ(rock->firstGid(), 5u);
    EXPECT_EQ(rock->imageSource(), "../images/rock.png");
    // The "../" is taken from the tileset file's folder, not the map's, and is folded away in the
    // result. Resolved against kDataDir it would point outside the data folder.
    EXPECT_EQ(rock->imagePath(), kDataDir + "/images/rock.png");
    EXPECT_EQ(rock->spacing(), 2);
    EXPECT_EQ(rock->margin(), 1);
    EXPECT_EQ(rock->columns(), 3);
    EXPECT_EQ(rock->tileOffsetY(), 4);
    // Local tile 3 is the first of the second row: margin + row * (tile + spacing).
    const auto rect = rock->imageRectForGid(8);
    ASSERT_TRUE(rect);
    // With three columns, local tile 3 is in row 1, column 0. That gives x = 1 + 0 and y = 1 + 1 *
    // (16 + 2) = 19.
    EXPECT_EQ(rect->x, 1);
    EXPECT_EQ(rect->y, 19);
    EXPECT_EQ(rect->width, 16);

    // Gid 4 is the last one below rock's first gid, so it still belongs to the inline tileset. Gid
    // 0 is the empty cell and 11 lies past rock's tiles, so neither has a tileset. Asked directly,
    // rock refuses gid 4, which would otherwise be local tile -1.
    EXPECT_EQ(map->tilesetForGid(4), &inline_);
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
    EXPECT_EQ(map->tilesetForGid(11), nullptr);
    EXPECT_FALSE(rock->imageRectForGid(4));
}

// The tileset gives neither columns nor tilecount. Across, three tiles and two gaps take 3 * 8 + 2
// * 1 = 26 pixels, which with a margin of 2 on both sides fills the 30. Down, two tiles and one
// gap take 17, and the margins make 21. That is 3 columns and 2 rows, 6 tiles.
TEST(TmxMapTest, DerivesColumnsAndCountFromTheImageWhenLeftOut) {
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
        "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\" spacing=\"1\" margin=\"2\">"
        "<image source=\"t.png\" width=\"30\" height=\"21\"/></tileset>"
        "<layer name=\"L\"><data encoding=\"csv\">6</data></layer></map>";
    std::string error;
    const std::optional<TmxMap> map = TmxMap::loadFromString(xml, "art", &error);
    ASSERT_TRUE(map) << error;
    const eng::TmxTileset& tileset = map->tilesets()[0];
    EXPECT_EQ(tileset.columns(), 3);
    EXPECT_EQ(tileset.tileCount(), 6);
    // The second argument of loadFromString is the folder that relative image paths start from,
    // since text in memory has no folder of its own.
    EXPECT_EQ(tileset.imagePath(), "art/t.png");
    // The layer states no size and takes the map's.
    EXPECT_EQ(map->layerNamed("L")->width(), 1);
}

// A group passes its settings down to the layers inside it: opacities multiply, 0.5 * 0.5 = 0.25,
// and a hidden group hides a layer that does not say it is hidden. Nested layers and object groups
// are still found by name on the map itself.
TEST(TmxMapTest, ReadsLayersInsideGroups) {
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
        "<group name=\"G\" opacity=\"0.5\" visible=\"0\"><layer name=\"Inner\" opacity=\"0.5\">"
        "<data encoding=\"csv\">1</data></layer><objectgroup name=\"Objects\"/></group></map>";
    std::string error;
    const std::optional<TmxMap> map = TmxMap::loadFromString(xml, "", &error);
    ASSERT_TRUE(map) << error;
    const TmxTileLayer* inner = map->layerNamed("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(inner->opacity(), 0.25f);
    EXPECT_FALSE(inner->visible());
    EXPECT_NE(map->objectGroupNamed("Objects"), nullptr);
}

// Each case breaks one thing and names a part of the error it must produce, so a map refused for
// some other reason still fails the test.
TEST(TmxMapTest, MalformedMapsGiveAClearError) {
    const std::string good = "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">";
    // One gid short, which makes 20 raw bytes where the 3x2 layer needs 24.
    std::vector<std::uint32_t> fiveGids(kGids.begin(), kGids.end() - 1);
    std::vector<std::uint8_t> badChecksum = deflated(littleEndianBytes(kGids), 15);
    // A zlib stream ends with a checksum of the unpacked data. Flipping a bit there leaves the
    // data itself readable, so this case fails only if the stream is read to its end and the
    // checksum compared.
    badChecksum.back() ^= 1;
    std::vector<std::uint8_t> cutShort = deflated(littleEndianBytes(kGids), 15);
    // Half a stream has no end marker, which must be told apart from corrupt data by its own
    // error.
    cutShort.resize(cutShort.size() / 2);
    std::vector<std::uint8_t> trailing = deflated(littleEndianBytes(kGids), 15);
    // Extra bytes after a complete stream: the 24 unpacked bytes are right, so the unread input
    // has to be checked as well.
    trailing.insert(trailing.end(), {1, 2, 3});
    struct Case {
        const char* label;
        std::string xml;
        const char* expected;  // a part of the error text
    };
    // Several cases sit just past a limit. 60000 * 60000 is 3.6 billion cells, more than an int
    // holds; 4294967296 is 2^32, one more than a 32-bit gid can be; seven gids unpack to 28 bytes
    // against the 24 allowed. The bad XML case has a line break so that the line number in the
    // error can be checked.
    const std::vector<Case> cases = {
        {"bad XML", "<map orientation=\"orthogonal\"\n<layer>", "line 2: bad XML"},
        {"empty text", "", "bad XML"},
        {"no map", "<tileset/>", "no <map> element"},
        {"isometric", "<map orientation=\"isometric\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>",
         "only orthogonal maps"},
        {"no width", "<map orientation=\"orthogonal\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>",
         "positive width"},
        {"infinite", "<map orientation=\"orthogonal\" infinite=\"1\" width=\"3\" height=\"2\" tilewidth=\"8\" "
                     "tileheight=\"8\"/>", "infinite"},
        {"huge", "<map orientation=\"orthogonal\" width=\"60000\" height=\"60000\" tilewidth=\"8\" "
                 "tileheight=\"8\"/>", "too large"},
        {"short csv", mapWithData("encoding=\"csv\"", "1,2,3,4,5"), "has 5 tiles, expected 6"},
        {"long csv", mapWithData("encoding=\"csv\"", "1,2,3,4,5,6,7"), "more than 6 tiles"},
        {"bad csv token", mapWithData("encoding=\"csv\"", "1,2,x,4,5,6"), "bad CSV"},
        {"empty csv field", mapWithData("encoding=\"csv\"", "1,,3,4,5,6"), "bad CSV"},
        {"csv overflow", mapWithData("encoding=\"csv\"", "1,2,3,4,5,4294967296"), "bad CSV"},
        {"unknown encoding", mapWithData("encoding=\"hex\"", "00"), "unknown tile data encoding \"hex\""},
        {"zstd", mapWithData("encoding=\"base64\" compression=\"zstd\"", encoded("", kGids)),
         "unsupported tile data compression"},
        {"bad base64", mapWithData("encoding=\"base64\"", "AAAA*AAA"), "bad base64"},
        {"short base64", mapWithData("encoding=\"base64\"", encoded("", fiveGids)), "20 bytes, expected 24"},
        {"short zlib", mapWithData("encoding=\"base64\" compression=\"zlib\"", encoded("zlib", fiveGids)),
         "20 bytes, expected 24"},
        {"long gzip", mapWithData("encoding=\"base64\" compression=\"gzip\"",
                                  encoded("gzip", {1, 2, 3, 4, 5, 6, 7})), "unpacks to more than 24 bytes"},
        {"bad zlib checksum", mapWithData("encoding=\"base64\" compression=\"zlib\"", base64(badChecksum)),
         "compressed tile data is corrupt"},
        {"cut zlib", mapWithData("encoding=\"base64\" compression=\"zlib\"", base64(cutShort)), "cut short"},
        {"no data", good + "<layer name=\"L\"/></map>", "layer \"L\" has no <data>"},
        {"tileset without size", good + "<tileset firstgid=\"1\" name=\"t\"/></map>",
         "tileset \"t\" needs tilewidth"},
        {"tileset without firstgid", good + "<tileset tilewidth=\"8\" tileheight=\"8\"/></map>", "firstgid"},
        {"missing tileset file", good + "<tileset firstgid=\"1\" source=\"nowhere.tsx\"/></map>",
         "nowhere.tsx: cannot read the file"},
        {"bad object coordinate", good + "<objectgroup name=\"O\"><object x=\"12px\"/></objectgroup></map>",
         "object group \"O\": object 1: x \"12px\" is not a number"},
        {"tile gid not a number", mapWithData("", "<tile gid=\"1\"/><tile gid=\"x\"/><tile/><tile/><tile/><tile/>"),
         "bad tile gid \"x\""},
        {"tile gid overflow", mapWithData("", "<tile gid=\"4294967296\"/><tile/><tile/><tile/><tile/><tile/>"),
         "bad tile gid"},
        {"garbage after zlib", mapWithData("encoding=\"base64\" compression=\"zlib\"", base64(trailing)),
         "3 bytes after its end"},
        {"columns past any gid", good + "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"12\" "
                                        "columns=\"87777777777\"/></map>", "needs columns and tilecount"},
        {"negative tile count", good + "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" "
                                       "tilecount=\"-4\"/></map>", "needs columns and tilecount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        // kDataDir is the base folder here so that nowhere.tsx is looked for in a real folder and
        // fails for being absent.
        EXPECT_FALSE(TmxMap::loadFromString(c.xml, kDataDir, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The error pointer may be null: a refused map must then simply return nothing.
    EXPECT_FALSE(TmxMap::loadFromString("<map/>", "", nullptr));
}

// Every number a map gives, made not a number, infinite, absurdly large or
// empty: the map is refused with an error naming the place and the text.
TEST(TmxMapTest, NonFiniteAndAbsurdNumbersAreRefusedWhereTheyAreRead) {
    const std::string head = "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">";
    const std::string data = "<data encoding=\"csv\">1,0,0,0,0,1</data>";
    // xml is a plain function pointer, so the lambdas below cannot capture and get the head, the
    // layer data and the number as arguments. where is the start of the expected error, up to the
    // attribute name.
    struct Place {
        const char* what;
        std::string (*xml)(const std::string& head, const std::string& data, const std::string& number);
        const char* where;
    };
    // Each lambda puts the number into one attribute and keeps the other values valid, so an error
    // has to come from that attribute. Objects have no name here and are reported by their place,
    // counted from 1.
    const Place places[] = {
        {"layer offsetx", [](const std::string& h, const std::string& d, const std::string& n) {
             return h + "<layer name=\"L\" offsetx=\"" + n + "\">" + d + "</layer></map>"; }, "layer \"L\": offsetx"},
        {"layer offsety", [](const std::string& h, const std::string& d, const std::string& n) {
             return h + "<layer name=\"L\" offsety=\"" + n + "\">" + d + "</layer></map>"; }, "layer \"L\": offsety"},
        {"layer opacity", [](const std::string& h, const std::string& d, const std::string& n) {
             return h + "<layer name=\"L\" opacity=\"" + n + "\">" + d + "</layer></map>"; }, "layer \"L\": opacity"},
        {"group opacity", [](const std::string& h, const std::string& d, const std::string& n) {
             return h + "<group name=\"G\" opacity=\"" + n + "\"><layer name=\"L\">" + d + "</layer></group></map>"; },
         "group \"G\": opacity"},
        {"object group opacity", [](const std::string& h, const std::string&, const std::string& n) {
             return h + "<objectgroup name=\"O\" opacity=\"" + n + "\"/></map>"; }, "object group \"O\": opacity"},
        {"object x", [](const std::string& h, const std::string&, const std::string& n) {
             return h + "<objectgroup name=\"O\"><object x=\"" + n + "\" y=\"1\"/></objectgroup></map>"; },
         "object group \"O\": object 1: x"},
        {"object y", [](const std::string& h, const std::string&, const std::string& n) {
             return h + "<objectgroup name=\"O\"><object x=\"1\" y=\"" + n + "\"/></objectgroup></map>"; },
         "object group \"O\": object 1: y"},
        {"object width", [](const std::string& h, const std::string&, const std::string& n) {
             return h + "<objectgroup name=\"O\"><object width=\"" + n + "\"/></objectgroup></map>"; },
         "object 1: width"},
        {"object height", [](const std::string& h, const std::string&, const std::string& n) {
             return h + "<objectgroup name=\"O\"><object height=\"" + n + "\"/></objectgroup></map>"; },
         "object 1: height"},
        {"object rotation", [](const std::string& h, const std::string&, const std::string& n) {
             return h + "<objectgroup name=\"O\"><object rotation=\"" + n + "\"/></objectgroup></map>"; },
         "object 1: rotation"},
    };
    // "nan" and "inf" are words that C number parsing accepts. 1e40 fits a double but not a float,
    // -16777217 is one past the limit of 2^24, and "2e" starts like a number but has no exponent
    // digits. Text that merely begins well must not be read as 2.
    for (const char* number : {"nan", "inf", "-inf", "1e40", "-16777217", "", "2e"}) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(place.what) + " = \"" + number + "\"");
            std::string error;
            EXPECT_FALSE(TmxMap::loadFromString(place.xml(head, data, number), "", &error));
            EXPECT_NE(error.find(std::string(place.where) + " \"" + number + "\" is not a number"), std::string::npos)
                << error;
        }
    }
    // The largest allowed size still reads.
    std::string error;
    const std::optional<TmxMap> edge = TmxMap::loadFromString(
        head + "<layer name=\"L\" offsetx=\"16777216\" offsety=\"-16777216\">" + data + "</layer></map>", "", &error);
    ASSERT_TRUE(edge) << error;
    // 16777216 is 2^24, which a float holds exactly, so the exact comparison is fine. Past it a
    // float cannot tell neighbouring whole numbers apart: 16777217 would round back to this value.
    EXPECT_EQ(edge->layers()[0].offsetX(), 16777216.0f);
}

// Grid counts past int, worked out from the image size, stay in range.
TEST(TmxMapTest, TilesetGridArithmeticDoesNotOverflow) {
    const std::string head = "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">";
    // In the first case, a height of 2147483647 at 12 pixels a tile gives 178956970 rows, which
    // times 87777777 columns is about 1.6e16 tiles. In the second, a tile and its gap take 8200
    // pixels, so 261889 fit each way, about 6.9e10 in total. Both counts are far past int, though
    // the sizes given are not.
    struct Case {
        const char* what;
        std::string tileset;
    } cases[] = {
        {"many columns, tall tiles", "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"24\" tileheight=\"12\" "
                                     "columns=\"87777777\"><image source=\"a.png\" width=\"24\" "
                                     "height=\"2147483647\"/></tileset>"},
        {"wide image with gaps", "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" "
                                 "spacing=\"8192\"><image source=\"a.png\" width=\"2147483647\" "
                                 "height=\"2147483647\"/></tileset>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<TmxMap> map = TmxMap::loadFromString(head + c.tileset + "</map>", "", &error);
        ASSERT_TRUE(map) << error;
        const eng::TmxTileset& tileset = map->tilesets()[0];
        // A product that wrapped round could come out negative or zero, which these two checks
        // would show.
        EXPECT_GT(tileset.columns(), 0);
        EXPECT_GT(tileset.tileCount(), 0);
        // The first tile, the last tile of the first case's top row, and the highest gid left once
        // the three flag bits are removed.
        for (std::uint32_t gid : {1u, 87777777u, 0x1FFFFFFFu}) {
            const auto rect = tileset.imageRectForGid(gid);
            // Having no rectangle is an accepted answer for a distant gid; one that is given has
            // to lie within int. For the top row's last tile, x is 87777776 * 24 = 2106666624,
            // still below INT_MAX.
            if (rect) {
                EXPECT_GE(rect->x, 0);
                // Widened before the addition, because the sum done in int could itself overflow
                // and hide the fault being looked for.
                EXPECT_LE(static_cast<long long>(rect->x) + rect->width, INT_MAX);
                EXPECT_LE(static_cast<long long>(rect->y) + rect->height, INT_MAX);
            }
        }
    }
}

TEST(TmxMapTest, MissingMapFileIsAnError) {
    std::string error;
    EXPECT_FALSE(TmxMap::loadFromFile(kDataDir + "/none.tmx", &error));
    EXPECT_NE(error.find("none.tmx: cannot read the file"), std::string::npos) << error;
    // A folder can be opened on some systems, yet it must count as unreadable and not as an empty
    // map.
    EXPECT_FALSE(TmxMap::loadFromFile(kDataDir, &error));
}

} // namespace
