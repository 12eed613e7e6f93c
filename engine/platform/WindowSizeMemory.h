#pragma once

#include <optional>
#include <string>

namespace eng {

// The window's last size between runs, in its own small file next to the
// save store ("window.txt" in KeyValueStore::dataDirectory()), so nothing
// about the window can ever touch the player's progress. The file is two
// lines, "quillrun-window 1" and "<width> <height>" in window points, and is
// replaced atomically (temporary file, then rename). A missing file means
// the default size; an unreadable or implausible one is logged and ignored.
class WindowSizeMemory final {
public:
    static constexpr const char* kFileName = "window.txt";
    // Sizes outside these bounds are not believed.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 180;
    static constexpr int kMaxSide = 16384;

    struct WindowSize {
        int width = 0;
        int height = 0;
        constexpr bool operator==(const WindowSize&) const = default;
    };

    // The file in `folder`.
    explicit WindowSizeMemory(std::string folder);
    // The file in the save store's folder.
    static WindowSizeMemory inDataDirectory();

    std::optional<WindowSize> load() const;
    // False (logged) when the size is implausible or cannot be written.
    bool save(WindowSize size) const;

    static bool isPlausible(WindowSize size);
    const std::string& filePath() const { return filePath_; }

private:
    std::string folder_;
    std::string filePath_;
};

} // namespace eng
