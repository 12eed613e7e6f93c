/*
 * Keeps one best run per world, stage and mode, each in its own text file beside the key-value
 * store's file. save writes a run, and load reads it back through readFile, which accepts only a
 * complete run that belongs to the stage and mode asked for. Problems are logged and come back as
 * false or an empty result. World and stage count from 0 in calls and from 1 in file names.
 */
#include "progress/BestRuns.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "progress/DataManager.h"

namespace {

// World 0, stage 2 gives "w1s3.tmx", the name a stored run must carry to be accepted.
std::string mapFileFor(int world, int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "w%ds%d.tmx", world + 1, stage + 1);
    return name;
}

bool isStage(int world, int stage) {
    return world >= 0 && world < DataManager::kWorldCount && stage >= 0 && stage < DataManager::kStagesPerWorld;
}

std::string storeFolder() {
    const std::filesystem::path store(eng::KeyValueStore::getInstance().filePath());
    const std::filesystem::path folder = store.parent_path();
    // A bare file name has no parent path; "." keeps fileFor from building a path that starts at
    // the root folder.
    return folder.empty() ? std::string(".") : folder.string();
}

} // namespace

// World 0, stage 2 in nega mode gives "best-run-w1s3-nega.txt".
std::string BestRuns::fileFor(int world, int stage, bool nega) {
    char name[48];
    std::snprintf(name, sizeof name, "best-run-w%ds%d%s.txt", world + 1, stage + 1, nega ? "-nega" : "");
    return storeFolder() + "/" + name;
}

// Does not compare the run with the one already stored; whether it is better is for the caller to
// settle.
bool BestRuns::save(const RunRecord& run, int world, int stage, bool nega) {
    if (!isStage(world, stage)) return false;
    const std::string path = fileFor(world, stage, nega);
    const eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    if (!store.savesToDisk()) {
        eng::log("best run: not saving %s: the store does not save either", path.c_str());
        return false;
    }
    std::error_code ec;
    // The error code is not checked: if the folder cannot be made, the write below fails and logs
    // the reason.
    std::filesystem::create_directories(storeFolder(), ec);
    std::string why;
    if (!eng::writeFileAtomically(path, run.write(), eng::KeyValueStore::syncsToDisk(), &why)) {
        eng::log("best run: cannot save %s: %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

std::optional<RunRecord> BestRuns::load(int world, int stage, bool nega) {
    if (!isStage(world, stage)) return std::nullopt;
    return readFile(fileFor(world, stage, nega), mapFileFor(world, stage), nega);
}

std::optional<RunRecord> BestRuns::readFile(const std::string& path, const std::string& mapFile, bool nega) {
    const eng::SmallFile file = eng::readSmallFile(path, RunRecord::kMaxFileBytes);
    // No file just means no best run yet, so this case is not logged.
    if (file.state == eng::SmallFileState::Absent) return std::nullopt;
    if (file.state == eng::SmallFileState::Unreadable) {
        eng::log("best run: %s ignored: %s", path.c_str(), file.why.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<RunRecord> run = RunRecord::parse(file.text, path, &error);
    if (!run) {
        eng::log("best run: ignored: %s", error.c_str());
        return std::nullopt;
    }
    // The file's content has to agree with its name, so a file copied or renamed from another
    // stage or mode is not replayed there.
    if (run->mapFile != mapFile || run->nega != nega) {
        eng::log("best run: %s ignored: it is a run of %s %s", path.c_str(), run->mapFile.c_str(),
                 run->nega ? "nega" : "normal");
        return std::nullopt;
    }
    if (!run->ended) {
        eng::log("best run: %s ignored: it is cut short (no \"end\" line)", path.c_str());
        return std::nullopt;
    }
    if (run->figure.empty()) {
        eng::log("best run: %s ignored: it has no figure frames", path.c_str());
        return std::nullopt;
    }
    return run;
}

void BestRuns::removeAll() {
    for (int world = 0; world < DataManager::kWorldCount; ++world) {
        for (int stage = 0; stage < DataManager::kStagesPerWorld; ++stage) {
            for (const bool nega : {false, true}) {
                const std::string path = fileFor(world, stage, nega);
                // Most stages may have no file, so ENOENT is no error. errno is read right after
                // remove, before another call can change it.
                if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
                    eng::log("best run: cannot remove %s: %s", path.c_str(), std::strerror(errno));
                }
            }
        }
    }
}
