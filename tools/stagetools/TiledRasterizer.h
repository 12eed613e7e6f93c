#pragma once

#include <string>

namespace stagetools {

// Runs Tiled's own renderer, tmxrasterizer, on a map: the proof that Tiled
// itself can read the file. No shell is involved: the program gets its
// arguments as a list, headless (QT_QPA_PLATFORM=offscreen) and with a fresh
// private runtime folder, and is stopped if it hangs.
class TiledRasterizer final {
public:
    enum class Status { Read, Failed, NotInstalled };

    struct Outcome {
        Status status = Status::Failed;
        // Why it failed: Tiled's own message, or what went wrong running it.
        std::string message;
    };

    explicit TiledRasterizer(std::string program = "tmxrasterizer", int timeoutSeconds = 60);

    // Renders `mapPath` into `pngPath`; with an empty `pngPath` the picture
    // goes to a temporary file that is removed again.
    Outcome render(const std::string& mapPath, const std::string& pngPath = "") const;

private:
    std::string program_;
    int timeoutSeconds_;
};

} // namespace stagetools
