#pragma once

#include <string>

namespace eng {

// Keeps a folder in the browser's IndexedDB, so what is written there survives
// a reload or a closed tab. The browser build mounts the folder at start-up,
// waits until its saved contents are loaded (isReady), and pushes the folder
// back after each write (persist). A failed load or push is logged and the
// game goes on with what it has in memory.
//
// Outside the browser there is nothing to do: the folder is on disk already,
// isReady() is true and persist() does nothing.
class WebStorage final {
public:
    // Starts loading `folder` from browser storage; isReady() turns true when done.
    static void mount(const std::string& folder);
    static bool isReady();
    // Pushes the mounted folder to browser storage. A push asked for while one
    // is running starts again when that one ends, so the last write always lands.
    static void persist();
    // Watches one file of the folder, as it is now; persistIfChanged() then
    // pushes when it has changed (or appeared) since the last look. Cheap
    // enough to call every frame.
    static void watchFile(const std::string& path);
    static void persistIfChanged();

    // Pushes that have ended, and how many of them failed.
    static int completedPushes();
    static int failedPushes();
};

} // namespace eng
