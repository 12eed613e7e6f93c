#pragma once

#include <filesystem>
#include <string>

// Finds a font file by name in the standard Debian font folders, so tests run
// on any machine with the font package installed; "" when it is not there.
inline std::string findSystemFont(const std::string& fileName) {
    namespace fs = std::filesystem;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->path().filename() == fileName) return it->path().string();
        }
    }
    return "";
}

inline const std::string& dejaVuSans() {
    static const std::string path = findSystemFont("DejaVuSans.ttf");
    return path;
}

#define REQUIRE_DEJAVU()                                                     \
    do {                                                                     \
        if (dejaVuSans().empty()) GTEST_SKIP() << "fonts-dejavu-core missing"; \
    } while (0)
