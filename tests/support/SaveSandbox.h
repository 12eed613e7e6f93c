#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "progress/DataManager.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace testsupport {

// A new start of the game as far as saved state goes: the save store points
// at an empty folder of its own, and no DataManager or store instance exists
// until the test asks for one. Log lines are kept, not echoed. Going away
// drops both instances again before the folder is removed, so nothing from
// one test reaches the next.
class SaveSandbox {
public:
    explicit SaveSandbox(const std::string& area) : folder_(area) {
        eng::KeyValueStore::setDataDirectory(folder_.path().string());
        dropInstances();
    }
    ~SaveSandbox() { dropInstances(); }
    SaveSandbox(const SaveSandbox&) = delete;
    SaveSandbox& operator=(const SaveSandbox&) = delete;

    // Both instances go, as when the process ends; the files stay.
    static void dropInstances() {
        DataManager::resetForTesting();
        eng::KeyValueStore::resetInstanceForTesting();
    }

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::string storeFile() const { return folder_.file(eng::KeyValueStore::kFileName); }

private:
    QuietLog log_;
    TempFolder folder_;
};

} // namespace testsupport
