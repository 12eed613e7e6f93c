/*
 * Stores one window size as a small tagged text file. load() reads the whole file and hands the
 * text to a parser that gives back a size or nothing; save() writes a temporary file beside the
 * real one, then renames it into place. Both directions pass through isPlausible(), so the size
 * limits are the same for reading and writing.
 */
#include "engine/platform/WindowSizeMemory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kFormatTag = "quillrun-window 1";

std::optional<WindowSizeMemory::WindowSize> parseWindowSize(const std::string& text) {
    std::istringstream in(text);
    std::string tag;
    WindowSizeMemory::WindowSize size;
    std::string rest;
    // The first line has to equal the tag exactly, and two integers follow with nothing after them
    // but white space: "1280 720" passes, while "1280 720 5" fails because the last read finds a
    // third word.
    if (!std::getline(in, tag) || tag != kFormatTag || !(in >> size.width >> size.height) || (in >> rest)) {
        return std::nullopt;
    }
    if (!WindowSizeMemory::isPlausible(size)) {
        return std::nullopt;
    }
    return size;
}

} // namespace

WindowSizeMemory::WindowSizeMemory(std::string folder)
    : folder_(std::move(folder)), filePath_((std::filesystem::path(folder_) / kFileName).string()) {}

WindowSizeMemory WindowSizeMemory::inDataDirectory() {
    return WindowSizeMemory(KeyValueStore::dataDirectory());
}

bool WindowSizeMemory::isPlausible(WindowSize size) {
    return size.width >= kMinWidth && size.height >= kMinHeight && size.width <= kMaxSide &&
           size.height <= kMaxSide;
}

std::optional<WindowSizeMemory::WindowSize> WindowSizeMemory::load() const {
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) {
        return std::nullopt; // first run: the default size
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<WindowSize> size = parseWindowSize(text.str());
    if (!size) {
        log("window: ignoring %s: not a window size", filePath_.c_str());
    }
    return size;
}

bool WindowSizeMemory::save(WindowSize size) const {
    if (!isPlausible(size)) {
        log("window: not keeping an implausible size %d x %d", size.width, size.height);
        return false;
    }
    // The error code is not looked at: if the folder is still missing, fopen() below fails and
    // that is what gets logged.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string tmpPath = filePath_ + ".tmp";
    FILE* f = std::fopen(tmpPath.c_str(), "wb");
    if (f == nullptr) {
        log("window: cannot write %s: %s", tmpPath.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fprintf(f, "%s\n%d %d\n", kFormatTag, size.width, size.height) > 0;
    // Output is buffered, so a full disk may show up only when fclose() writes it out. Both
    // results must be good before the old file is replaced.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(tmpPath.c_str(), filePath_.c_str()) != 0) {
        log("window: cannot write %s: %s", filePath_.c_str(), std::strerror(errno));
        std::remove(tmpPath.c_str());
        return false;
    }
    return true;
}

} // namespace eng
