// The store file, a small text format:
//
//   quillrun-store 1          format tag and version
//   <key>=<value>             one line per key, in key order
//   ...
//   crc32 <8 hex digits>      CRC-32 (zlib) of every byte before this line
//
// Every line ends with '\n'. Values are decimal 32-bit integers (booleans are
// 0/1). In keys, '%', '=', and bytes below 0x20 or at 0x7f and above are
// written as '%' plus two upper-case hex digits. A file that does not follow
// this exactly (wrong tag, a bad line, a duplicate key, a missing or wrong
// checksum) is treated as corrupt: it is renamed to "<file>.corrupt-<n>" with
// the first n not yet taken, logged, and the store starts empty.

#include "engine/KeyValueStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace {

// parse() compares this text exactly, so changing it makes every existing store file count as
// corrupt.
constexpr const char* kFormatTag = "quillrun-store 1";
constexpr const char* kChecksumPrefix = "crc32 ";

// Empty until setDataDirectory() is called; dataDirectory() then returns the override before
// looking anywhere else.
std::optional<std::string>& dataDirectoryOverride() {
    static std::optional<std::string> dir;
    return dir;
}

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

// While true, flush() stops once the temporary file is complete, leaving that file behind, the old
// store file untouched and dirty_ set.
bool& crashBeforeRename() {
    static bool crash = false;
    return crash;
}

// Escaping '=' lets parse() split a line at its first '=', escaping control bytes keeps a key with
// '\n' on one line, and escaping '%' keeps the encoding reversible. The parameter is unsigned so
// that bytes from 0x80 up compare as 128 to 255, not as negative numbers.
bool needsEscape(unsigned char c) {
    return c == '%' || c == '=' || c < 0x20 || c >= 0x7f;
}

// The high half of the byte comes first: '=' is 0x3D, so the key "a=b" becomes "a%3Db".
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

// Lower-case digits are refused, since escapeKey() writes only upper-case ones.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescapeKey(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "a%3" the '%' is at 1 and 1 + 2 reaches the
        // size 3, so the key is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexDigit(text[i + 1]);
        int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Eleven characters are enough for "-2147483648", and the cap keeps strtoll far from overflow. The
// digit loop turns away the leading spaces and '+' that strtoll would accept. Leading zeros pass,
// so "007" gives 7.
std::optional<int> parseInteger(const std::string& text) {
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    // The length check alone lets through numbers such as 99999999999, which do not fit an int.
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// The length is separate from the text so that parse() can sum only the part before the checksum
// line, without copying it.
unsigned long checksumOf(const std::string& text, std::size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    return crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(length));
}

std::string checksumLine(unsigned long crc) {
    char line[32];
    // Padding to eight digits gives the line a fixed form: 0x1a2b is written as "crc32 00001a2b".
    // The mask keeps 32 bits where unsigned long is wider.
    std::snprintf(line, sizeof line, "%s%08lx\n", kChecksumPrefix, crc & 0xffffffffUL);
    return line;
}

// Reads the whole file; nullopt when it does not exist. `error` is set when
// it exists but cannot be read.
std::optional<std::string> readWholeFile(const std::string& path, bool& error) {
    error = false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // ENOTDIR means that part of the path is not a folder, so the file cannot exist either;
        // both cases count as "no file".
        error = errno != ENOENT && errno != ENOTDIR;
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        text.append(chunk, n);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before fclose.
    error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return std::nullopt;
    return text;
}

std::string folderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, which could be neither created nor opened, so "."
    // stands for it.
    return folder.empty() ? std::string(".") : folder.string();
}

// Makes the rename itself durable. Some file systems cannot sync a folder
// (EINVAL); the rename has happened there, so that is not a failure.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        log("store: cannot open folder %s to sync it: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    // fsync's errno is read only when the call has failed, because || skips the second test on
    // success.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        log("store: cannot sync folder %s: %s", folder.c_str(), std::strerror(errno));
    }
    ::close(fd);
    return ok;
}

} // namespace

// The path is fixed when the instance is made, so setDataDirectory() must come before the first
// call, or before the first one after a reset.
KeyValueStore& KeyValueStore::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance = std::make_unique<KeyValueStore>(dataDirectory() + "/" + kFileName);
    }
    return *instance;
}

// Destroys the instance, so references taken from getInstance() earlier must not be used
// afterwards. The next call builds a new one from the file.
void KeyValueStore::resetInstanceForTesting() { instanceSlot().reset(); }

void KeyValueStore::setCrashBeforeRenameForTesting(bool crash) { crashBeforeRename() = crash; }

void KeyValueStore::setDataDirectory(const std::string& dir) { dataDirectoryOverride() = dir; }

// The first source that gives a folder wins: the override, a non-empty environment variable, SDL's
// per-user folder, then the current folder. Only SDL's path has its trailing slashes removed, and
// a lone "/" is kept.
std::string KeyValueStore::dataDirectory() {
    if (dataDirectoryOverride()) return *dataDirectoryOverride();
    if (const char* env = std::getenv("QUILLRUN_DATA_DIR"); env && *env) return env;
    std::string dir;
    if (char* pref = SDL_GetPrefPath("Quillrun", "Quillrun")) {
        dir = pref;
        SDL_free(pref);
    }
    if (dir.empty()) {
        log("store: no per-user folder (%s); using the current folder", SDL_GetError());
        return ".";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

KeyValueStore::KeyValueStore(std::string filePath) : filePath_(std::move(filePath)) { load(); }

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Text that is not a valid integer reads as the default, just like a missing key.
    return parseInteger(it->second).value_or(defaultValue);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Every non-zero integer counts as true, so a key stored as 5 reads as true here.
    return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setValue(key, std::to_string(value));
}

// The integer and bool setters both end here, where dirty_ is raised. Storing the text already
// held leaves the flag alone, so the next flush() need not touch the disk. A new key always raises
// it, even if its value equals the default a reader would pass.
void KeyValueStore::setValue(const std::string& key, std::string value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

bool KeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::reload() {
    // Changes not yet flushed are lost. The map is emptied first because load() leaves it as it is
    // when the file is missing or unreadable.
    values_.clear();
    dirty_ = false;
    load();
}

void KeyValueStore::load() {
    bool readError = false;
    std::optional<std::string> text = readWholeFile(filePath_, readError);
    if (readError) {
        log("store: cannot read %s: %s; starting empty", filePath_.c_str(), std::strerror(errno));
        return;
    }
    if (!text) return; // no file yet: a new player
    if (!parse(*text)) {
        values_.clear();
    }
}

// Checks the tag, then the checksum, then each line. Entries gather in a local map and reach
// values_ only when the whole text has passed, so a bad last line cannot leave half a store.
bool KeyValueStore::parse(const std::string& text) {
    const std::string tagLine = std::string(kFormatTag) + "\n";
    if (text.compare(0, tagLine.size(), tagLine) != 0) {
        moveCorruptFileAside("bad format tag");
        return false;
    }
    // The checksum line is the last line; it covers everything before it.
    std::size_t checksumStart = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    // The search above skips the final '\n' to find the one before the last line. In an empty
    // store that is the end of the tag line, at 16; 16 + 1 equals the tag line's size of 17, so it
    // is accepted. A file with the tag line alone finds none.
    if (text.empty() || text.back() != '\n' || checksumStart == std::string::npos ||
        checksumStart + 1 < tagLine.size()) {
        moveCorruptFileAside("no checksum line");
        return false;
    }
    // Now the first byte of the checksum line, so the sum includes the '\n' before it, as in
    // serialize().
    ++checksumStart;
    // Comparing the whole rest with a freshly made line also checks the prefix, the digit case and
    // the length.
    if (text.compare(checksumStart, std::string::npos, checksumLine(checksumOf(text, checksumStart))) != 0) {
        moveCorruptFileAside("checksum mismatch");
        return false;
    }
    std::map<std::string, std::string> parsed;
    std::size_t pos = tagLine.size();
    while (pos < checksumStart) {
        // This always finds a '\n', because the byte just before checksumStart is one.
        std::size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        std::size_t eq = line.find('=');
        std::optional<std::string> key =
            eq == std::string::npos ? std::nullopt : unescapeKey(line.substr(0, eq));
        std::optional<int> value =
            eq == std::string::npos ? std::nullopt : parseInteger(line.substr(eq + 1));
        // emplace fails on a duplicate, even when the spellings differ, as "a" and "%61" do.
        // Rebuilding the text from the number turns "007" into "7", the form setValue() compares
        // with.
        if (!key || !value || !parsed.emplace(*key, std::to_string(*value)).second) {
            moveCorruptFileAside("bad line");
            return false;
        }
    }
    values_ = std::move(parsed);
    return true;
}

void KeyValueStore::moveCorruptFileAside(const char* reason) {
    std::error_code ec;
    std::string aside;
    // rename would replace an existing file, so the loop looks for a free number and earlier
    // copies survive.
    for (int n = 1;; ++n) {
        aside = filePath_ + ".corrupt-" + std::to_string(n);
        // exists() also returns false when the check fails, so ec must be clear before the name
        // counts as free.
        if (!std::filesystem::exists(aside, ec) && !ec) break;
        if (ec) {
            log("store: %s is corrupt (%s); cannot check %s: %s; starting empty", filePath_.c_str(),
                reason, aside.c_str(), ec.message().c_str());
            return;
        }
    }
    if (std::rename(filePath_.c_str(), aside.c_str()) != 0) {
        log("store: %s is corrupt (%s); cannot move it aside: %s; starting empty", filePath_.c_str(),
            reason, std::strerror(errno));
        return;
    }
    log("store: %s is corrupt (%s); moved aside to %s; starting empty", filePath_.c_str(), reason,
        aside.c_str());
}

// The map iterates in key order, so equal contents always give the same bytes.
std::string KeyValueStore::serialize() const {
    std::string text = std::string(kFormatTag) + "\n";
    for (const auto& [key, value] : values_) {
        text += escapeKey(key);
        text += '=';
        text += value;
        text += '\n';
    }
    text += checksumLine(checksumOf(text, text.size()));
    return text;
}

bool KeyValueStore::writeTemporaryFile(const std::string& tmpPath, const std::string& text) const {
    FILE* f = std::fopen(tmpPath.c_str(), "wb");
    if (!f) {
        log("store: cannot write %s: %s", tmpPath.c_str(), std::strerror(errno));
        return false;
    }
    // fflush hands the buffered bytes to the system and fsync waits for the disk. Both must
    // succeed before flush() renames the file, or a power cut could leave the store's name on
    // incomplete data.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              ::fsync(fileno(f)) == 0;
    int savedErrno = errno;
    // fclose stands first so that it runs even after a failed write; the other way round, && would
    // skip it and leak the file.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        log("store: cannot write %s: %s", tmpPath.c_str(), std::strerror(savedErrno ? savedErrno : errno));
        std::remove(tmpPath.c_str());
    }
    return ok;
}

// Writes a complete new file beside the old one and then renames it over the old, so a crash
// leaves one or the other whole. Failures before the rename completes keep dirty_ set, and a later
// call tries again.
bool KeyValueStore::flush() {
    if (!dirty_) return true;
    const std::string folder = folderOf(filePath_);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log("store: cannot create folder %s: %s", folder.c_str(), ec.message().c_str());
        return false;
    }
    // In the same folder, and so normally on the same file system, which rename needs to replace
    // the file in one step.
    const std::string tmpPath = filePath_ + ".tmp";
    if (!writeTemporaryFile(tmpPath, serialize())) return false;
    if (crashBeforeRename()) {
        log("store: simulated crash before renaming %s", tmpPath.c_str());
        return false;
    }
    if (std::rename(tmpPath.c_str(), filePath_.c_str()) != 0) {
        log("store: cannot replace %s: %s", filePath_.c_str(), std::strerror(errno));
        std::remove(tmpPath.c_str());
        return false;
    }
    // The new file is in place even if the folder sync below fails; a retry
    // would only write the same bytes again.
    dirty_ = false;
    // May return false with the new file already in place; the next flush() without changes then
    // returns true at once.
    return syncFolder(folder);
}

} // namespace eng
