/*
 * Resolves asset names to paths and reads whole files, through one shared object made on first
 * use. Both getters go through readFile(), which gets its path from fullPathForFilename() and so
 * from locate(); a name that resolves to nothing goes to reportMissing(). isFileExist() calls
 * locate() directly, so merely asking is neither logged nor recorded. The environment sets the
 * strict flag once, when the object is built.
 */
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool isRegularFile(const std::string& path) {
    // With an error_code the check does not throw; a path that cannot be examined counts as no
    // regular file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool strictFromEnvironment() {
    const char* value = std::getenv("QR_STRICT_ASSETS");
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : strict_(strictFromEnvironment()) { resetSearchPaths(); }

std::string FileUtils::executableDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    // The caller owns SDL's buffer, so it is copied and then released with SDL_free().
    std::string dir = base;
    SDL_free(base);
    return dir;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

void FileUtils::resetSearchPaths() { searchPaths_ = {QR_GENERATED_ASSETS, QR_SOURCE_ASSETS}; }

std::string FileUtils::locate(const std::string& name) const {
    if (name.empty()) return "";
    // An absolute path is returned unchecked. That is why isFileExist() tests the result again,
    // and why readFile() notices a missing one only when opening it.
    if (name.front() == '/') return name;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return isRegularFile(name) ? name : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string path = locate(name);
    if (path.empty()) reportMissing(name);
    return path;
}

bool FileUtils::isFileExist(const std::string& name) {
    std::string path = locate(name);
    return !path.empty() && isRegularFile(path);
}

void FileUtils::reportMissing(const std::string& name) {
    // insert() tells whether the name is new, so repeats are neither logged nor added to missing_
    // until clearMissingAssets().
    if (!loggedMisses_.insert(name).second) return;
    log("assets: missing %s", name.c_str());
    if (strict_) missing_.push_back(name);
}

void FileUtils::clearMissingAssets() {
    loggedMisses_.clear();
    missing_.clear();
}

bool FileUtils::readFile(const std::string& name, std::string& out) {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log("assets: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char chunk[8192];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
    // fread() returns 0 both at the end of the file and on an error; ferror() tells them apart and
    // must be asked before fclose(). After an error the partial contents are dropped.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("assets: cannot read %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string text;
    readFile(name, text);
    return text;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    std::string bytes;
    if (!readFile(name, bytes)) return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace eng
