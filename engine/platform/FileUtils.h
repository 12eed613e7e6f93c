#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace eng {

// Finds asset files by name. The search paths are tried in order: by default
// the build tree's generated assets, then the source assets; the installed
// game adds its own folders at start-up (addSearchPath).
//
// A name that is found nowhere gives one log line per name,
// "assets: missing <name>". In strict mode (env QR_STRICT_ASSETS=1, or
// setStrictMode(true)) every miss is also recorded, so tests can fail on it.
class FileUtils final {
public:
    static FileUtils& getInstance();

    // The folder of the running program (SDL_GetBasePath), with a trailing
    // '/', or "" when SDL cannot tell.
    static std::string executableDirectory();

    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // Back to the generated and source asset folders of this build.
    void resetSearchPaths();

    // The path to open for `name`: an absolute path as is; else the first hit
    // in the search paths; else a relative path that exists from the working
    // folder (a path someone typed); else "" (logged). The search paths come
    // first so that a stray file of the same name in the working folder (a
    // map draft next to the shell) never stands in for the game's asset.
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& name);
    // The whole file as text, or "" (logged) when it cannot be read.
    std::string getStringFromFile(const std::string& name);
    // The whole file as bytes, or empty (logged) when it cannot be read.
    std::vector<std::uint8_t> getDataFromFile(const std::string& name);

    void setStrictMode(bool strict) { strict_ = strict; }
    bool isStrictMode() const { return strict_; }
    bool hadMissingAsset() const { return !missing_.empty(); }
    // The missing names recorded in strict mode, in the order they were missed.
    const std::vector<std::string>& missingAssets() const { return missing_; }
    // Forgets the recorded misses and which names were already logged.
    void clearMissingAssets();

private:
    FileUtils();
    std::string locate(const std::string& name) const;
    void reportMissing(const std::string& name);
    bool readFile(const std::string& name, std::string& out);

    std::vector<std::string> searchPaths_;
    std::set<std::string> loggedMisses_;
    std::vector<std::string> missing_;
    bool strict_ = false;
};

} // namespace eng
