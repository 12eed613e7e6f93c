/*
 * Prepares the process-wide singletons for playing stages without a window, and puts them back at
 * the end. The constructor goes from environment and search path through the image check to the
 * save store, the player data and the director. The static functions work on those same
 * singletons: chooseStage fills in the player data and resetDirector replaces the director between
 * stages.
 */
#include "HeadlessGame.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "progress/DataManager.h"

namespace stagetools {

namespace {

constexpr float kDesignWidth = 2272.0f;
constexpr float kDesignHeight = 1280.0f;

// The pictures a stage takes its collision boxes from.
constexpr std::array<const char*, 14> kPlayImages{
    "player4.png",     "spike-body.png",  "rover-body.png", "spinner-body.png", "stomper-body.png",
    "spike-eye-red.png", "gem.png",       "trophy-color.png", "exitkey-1.png",   "exitkey-2.png",
    "exitkey-3.png",   "exitkey-4.png",   "portal.png",     "tiles.png",
};

} // namespace

HeadlessGame::HeadlessGame(const std::string& mapsDir, bool echoLog) {
    // The last argument 0 keeps a driver already set in the environment. Both have to be in place
    // before SDL starts its video and audio, as it picks the drivers then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::LogSink::setEchoToStderr(echoLog);
    // Made absolute: a maps folder given as "." or "wip" means the one the
    // command was typed in, whatever the search paths hold.
    if (!mapsDir.empty()) {
        // Run from /work, a folder given as "wip/../maps" becomes "/work/maps".
        eng::FileUtils::getInstance().addSearchPath(std::filesystem::absolute(mapsDir).lexically_normal().string(), true);
    }
    // Checked after the maps folder joins the search paths, so the lookup covers it too, and
    // before the temporary folder is made, so a refusal leaves nothing on disk.
    error_ = missingImagesMessage();
    if (!error_.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "quillrun-stagetools-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own buffer. On
    // failure storeFolder_ stays empty, and the destructor then removes nothing.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a temporary save folder: " + std::string(std::strerror(errno));
        return;
    }
    storeFolder_ = pattern;
    eng::KeyValueStore::setSyncToDisk(false); // thrown away at exit
    // The store is pointed at the new folder before the player data is reset and loaded; the other
    // way round, the load could run against the previous store.
    eng::KeyValueStore::setDataDirectory(storeFolder_);
    eng::KeyValueStore::resetInstanceForTesting();
    DataManager::resetForTesting();
    DataManager& data = DataManager::getInstance();
    data.loadData();
    // Set after loadData, so that loaded values can't replace them.
    data.lowEfx = 1;
    data.soundOn = 0;
    data.musicOn = 0;
    data.ghostOn = 0; // a run here races no kept run (and reads no file for it)
    resetDirector();
}

// Also runs after a refused start, since the constructor records its error and returns normally.
// The error_code overload keeps a failed removal from throwing out of the destructor.
HeadlessGame::~HeadlessGame() {
    eng::Director::purgeDirector();
    DataManager::resetForTesting();
    eng::KeyValueStore::resetInstanceForTesting();
    eng::FileUtils::getInstance().resetSearchPaths();
    eng::LogSink::clear();
    std::error_code ignored;
    if (!storeFolder_.empty()) std::filesystem::remove_all(storeFolder_, ignored);
}

std::vector<std::string> HeadlessGame::missingImages() {
    std::vector<std::string> missing;
    for (const char* image : kPlayImages) {
        if (!eng::FileUtils::getInstance().isFileExist(image)) missing.emplace_back(image);
    }
    return missing;
}

std::string HeadlessGame::missingImagesMessage() {
    const std::vector<std::string> missing = missingImages();
    if (missing.empty()) return "";
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    std::string folders;
    for (const std::string& folder : eng::FileUtils::getInstance().searchPaths()) {
        folders += (folders.empty() ? "" : ", ") + folder;
    }
    return "the game's images are missing (" + names + "; looked in " + folders +
           "): without them every box has size zero and no run means anything. Generate them with "
           "\"cmake --build <build folder> --target assets\" and run again.";
}

void HeadlessGame::chooseStage(const std::string& mapFile, bool nega, int character) {
    DataManager& data = DataManager::getInstance();
    int world = 1;
    int stage = 1;
    char rest = 0;
    const std::string name = std::filesystem::path(mapFile).filename().string();
    // The count is 3 only when ".tm" and one more character follow the numbers. "w2s3.tmx" gives
    // world 2 and stage 3, stored below as 1 and 2; "w2s3.txt" stops at 2 and falls back.
    if (std::sscanf(name.c_str(), "w%ds%d.tm%c", &world, &stage, &rest) != 3 || world < 1 ||
        world > DataManager::kWorldCount || stage < 1 || stage > DataManager::kStagesPerWorld) {
        // Both are set again because a failed match may have filled one already: "w2.tmx" leaves
        // world at 2.
        world = 1;
        stage = 1;
    }
    data.isNega = nega;
    data.currentWorld = world - 1;
    data.currentStage = stage - 1;
    data.currentMapFile = mapFile;
    data.selectedChar = character;
}

// The size is set on the instance made after the purge, so references to the earlier director must
// not be kept across this call.
void HeadlessGame::resetDirector() {
    eng::Director::purgeDirector();
    eng::Director::getInstance().setDesignResolutionSize(kDesignWidth, kDesignHeight);
}

} // namespace stagetools
