/*
 * Turns the store's map into sealed text and back. write() puts down the tag, the escaped keys
 * with their values, and a checksum over all of that. read() checks the tag, walks the lines once,
 * collecting good pairs and noting bad ones, and recognises the checksum only on the last line.
 * The verdict comes at the end, from the checksum and the state of the lines together.
 */
#include "engine/platform/StoreText.h"

#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace eng::storetext {

namespace {

constexpr std::string_view kTagLine = "quillrun-store 1\n";
constexpr std::string_view kChecksumPrefix = "crc32 ";

// Escaping '=' lets the first '=' in a line end the key, and escaping control bytes keeps a
// newline in a key from splitting its line. The parameter is unsigned so that bytes from 0x80 up
// compare as large, not negative.
bool needsEscape(unsigned char c) {
    return c == '%' || c == '=' || c < 0x20 || c >= 0x7f;
}

// Each escaped byte becomes three characters: "a=b" is written as "a%3Db".
std::string escapeKey(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(key.size());
    for (unsigned char c : key) {
        if (needsEscape(c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Lower-case digits give -1, so "%3d" is refused as a bad escape although "%3D" is read.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow the '%': in "ab%4" i is 2 and the size 4, so 2 + 2 >= 4 refuses
        // it before text[i + 2] is touched.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexDigit(text[i + 1]);
        const int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

unsigned long checksumOf(std::string_view text) {
    // With a null buffer zlib returns the starting value for a new checksum.
    const uLong crc = crc32(0L, Z_NULL, 0);
    return crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
}

std::string checksumLine(unsigned long crc) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08lx\n", crc & 0xffffffffUL);
    return line;
}

// The checksum line is the file's last line and holds no '='.
bool looksLikeChecksum(std::string_view line) {
    // A key may itself begin with "crc32 ", but its line has an '=', so it is still read as data.
    return line.starts_with(kChecksumPrefix) && line.find('=') == std::string_view::npos;
}

// What one data line says; a reason when it says nothing usable.
struct LineReading {
    std::string key;
    int value = 0;
    const char* fault = nullptr;
};

LineReading readLine(std::string_view line) {
    LineReading reading;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        reading.fault = "not key=value";
        return reading;
    }
    std::optional<std::string> key = unescapeKey(line.substr(0, eq));
    if (!key) {
        reading.fault = "bad escape in the key";
        return reading;
    }
    if (!parseInteger(std::string(line.substr(eq + 1)), reading.value)) {
        reading.fault = "value is not a 32-bit integer";
        return reading;
    }
    reading.key = std::move(*key);
    return reading;
}

std::string problemAt(int lineNumber, const std::string& what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

} // namespace

bool parseInteger(const std::string& text, int& value) {
    // The longest valid text is "-2147483648", 11 characters. The limit also keeps strtoll far
    // from overflow, so the range test below sees the true number.
    if (text.empty() || text.size() > 11) return false;
    const std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

Reading read(const std::string& text) {
    Reading reading;
    if (!std::string_view(text).starts_with(kTagLine)) {
        reading.damage = "bad format tag";
        return reading;
    }
    const std::string_view all(text);
    bool checksumSeen = false;
    bool checksumHolds = false;
    bool linesSound = true;
    std::size_t pos = kTagLine.size();
    int lineNumber = 1;
    while (pos < all.size()) {
        ++lineNumber;
        const std::size_t end = all.find('\n', pos);
        const bool ended = end != std::string_view::npos;
        const std::string_view line = all.substr(pos, ended ? end - pos : std::string_view::npos);
        const std::size_t lineStart = pos;
        pos = ended ? end + 1 : all.size();
        // Text added after the checksum line makes that line no longer the last. It then fails as
        // "not key=value", and the damage is "no checksum line".
        const bool last = pos == all.size();
        if (last && looksLikeChecksum(line)) {
            checksumSeen = true;
            // The line is compared whole with its '\n', so a missing newline or upper-case hex
            // digits count as a mismatch too.
            checksumHolds = ended && std::string(all.substr(lineStart)) == checksumLine(checksumOf(all.substr(0, lineStart)));
            break;
        }
        // A line without its newline may have lost digits: "coins=1200" cut to "coins=12" would
        // still parse, so it is dropped.
        if (!ended) {
            reading.problems.push_back(problemAt(lineNumber, "cut short"));
            linesSound = false;
            break;
        }
        LineReading one = readLine(line);
        if (one.fault != nullptr) {
            reading.problems.push_back(problemAt(lineNumber, one.fault));
            linesSound = false;
            continue;
        }
        // emplace leaves an existing key alone, so the first value stays. The number is written
        // out afresh, so "007" is stored as "7".
        if (!reading.values.emplace(one.key, std::to_string(one.value)).second) {
            reading.problems.push_back(problemAt(lineNumber, "repeats key \"" + escapeKey(one.key) + "\""));
            linesSound = false;
        }
    }
    // Only one reason is given, and a missing or wrong checksum goes before bad lines; those are
    // still listed in `problems`.
    if (!checksumSeen) {
        reading.damage = "no checksum line";
    } else if (!checksumHolds) {
        reading.damage = "checksum mismatch";
    } else if (!linesSound) {
        reading.damage = "bad line";
    }
    reading.verdict = reading.damage.empty() ? Verdict::Sound : Verdict::Salvaged;
    return reading;
}

std::string write(const std::map<std::string, std::string>& values) {
    std::string text(kTagLine);
    for (const auto& [key, value] : values) {
        text += escapeKey(key);
        text += '=';
        // Values go in as they are, without escaping or checks, so the caller must pass decimal
        // 32-bit integers for read() to take them back.
        text += value;
        text += '\n';
    }
    text += checksumLine(checksumOf(text));
    return text;
}

} // namespace eng::storetext
