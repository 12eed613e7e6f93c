#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// A fresh folder under the system temp folder, removed with everything in it.
// The name carries the test area, the process and a count, so parallel test
// programs and successive tests never share one, and a folder left behind by
// a crash says who left it.
class TempFolder {
public:
    explicit TempFolder(const std::string& area = "test") {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("quillrun-" + area + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes `bytes` as the file `name` in this folder and hands back its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = file(name);
        writeFile(path, bytes);
        return path;
    }

    // Whole files anywhere, byte for byte.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
