/*
 * Saves canvases as PNG files under one folder and keeps count of successes and failed paths. A
 * failed write is recorded and reported but doesn't stop later ones, so a caller can write
 * everything and then ask whether anything failed.
 */
#include "AssetWriter.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

namespace art {

AssetWriter::AssetWriter(std::string folder) : folder_(std::move(folder)) {}

bool AssetWriter::prepare() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (error) {
        std::cerr << "artgen: cannot create " << folder_ << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

void AssetWriter::write(const std::string& name, const Canvas& canvas) {
    const std::string path = (std::filesystem::path(folder_) / name).string();
    if (canvas.writePng(path)) {
        ++written_;
    } else {
        failures_.push_back(path);
        std::cerr << "artgen: cannot write " << path << "\n";
    }
}

} // namespace art
