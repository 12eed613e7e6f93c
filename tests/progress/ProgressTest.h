#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "progress/DataManager.h"
#include "support/SaveSandbox.h"
#include "support/StageTotals.h"

// Every progress value DataManager keeps in the store, for whole-state checks.
struct StoredProgress {
    DataManager::StageArray stageState;
    DataManager::StageArray bestTime;
    DataManager::StageArray negaStageState;
    DataManager::StageArray negaBestTime;
    DataManager::CharacterArray charState;
    std::int32_t coin;
    std::int32_t reservedValue;
    std::int32_t soundOn;
    std::int32_t musicOn;
    std::int32_t lowEfx;
    std::int32_t controllerSize;
    std::int32_t controllerPos;
    std::int32_t selectedChar;
    std::int32_t currentWorld;

    static StoredProgress of(const DataManager& dm) {
        return {dm.stageState, dm.bestTime,      dm.negaStageState, dm.negaBestTime, dm.charState,
                dm.coin,       dm.reservedValue, dm.soundOn,        dm.musicOn,      dm.lowEfx,
                dm.controllerSize, dm.controllerPos, dm.selectedChar, dm.currentWorld};
    }
    bool operator==(const StoredProgress&) const = default;
};

// Lists the values that differ from a new game, so a failed comparison is readable.
inline void PrintTo(const StoredProgress& p, std::ostream* os) {
    auto list = [os](const char* name, const auto& values, std::int32_t usual) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] != usual) *os << name << "[" << i << "]=" << values[i] << " ";
        }
    };
    list("stage", p.stageState, 0);
    list("best", p.bestTime, 2000);
    list("negaStage", p.negaStageState, 0);
    list("negaBest", p.negaBestTime, 2000);
    list("char", p.charState, 0);
    *os << "coin=" << p.coin << " reserved=" << p.reservedValue << " sound=" << p.soundOn << " music=" << p.musicOn
        << " lowEfx=" << p.lowEfx << " size=" << p.controllerSize << " pos=" << p.controllerPos
        << " char=" << p.selectedChar << " world=" << p.currentWorld;
}

// Each test gets its own empty store folder and acts as a new process: no
// DataManager and no open store until it asks for them.
class ProgressTest : public ::testing::Test {
protected:
    static constexpr const char* kFailureRule = "=========================";

    static void dropInstances() { testsupport::SaveSandbox::dropInstances(); }

    // A new DataManager and a new store read from disk, as at a new start.
    static DataManager& freshProcess() {
        dropInstances();
        return DataManager::getInstance();
    }
    static DataManager& freshProcessLoaded() {
        DataManager& dm = freshProcess();
        dm.loadData();
        return dm;
    }

    // Writes one key straight into the store on disk, behind DataManager's back.
    static void writeStoreKey(const std::string& key, std::int32_t value) {
        eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
        store.setIntegerForKey(key, value);
        ASSERT_TRUE(store.flush());
    }
    static std::int32_t storedKey(const std::string& key) {
        return eng::KeyValueStore::getInstance().getIntegerForKey(key, -12345);
    }

    static int failureCount() { return eng::LogSink::count(kFailureRule); }
    static int failureLinesStartingWith(const std::string& prefix) {
        const auto& lines = eng::LogSink::lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(prefix, 0) == 0;
        }));
    }

    std::string storeFile() const { return save_.storeFile(); }
    bool storeFileExists() const { return std::filesystem::exists(storeFile()); }
    // True when the call saved everything: a setting changed in memory only
    // beforehand is on disk afterwards.
    template <typename Call>
    bool saves(DataManager& dm, Call call) {
        const std::int32_t marker = dm.controllerPos + 17;
        dm.controllerPos = marker;
        call();
        return eng::KeyValueStore(storeFile()).getIntegerForKey("controllerPos.dat") == marker;
    }

    static void setTotals(DataManager& dm, int clears, int trophies, int gems, int medals) {
        testsupport::setStageTotals(dm, clears, trophies, gems, medals);
    }

    // A played game with something in every kind of value.
    static void fillPlayedGame(DataManager& dm) {
        for (int i = 0; i < 20; ++i) {
            dm.stageState[static_cast<std::size_t>(i)] = 11000 + (i % 2) * 100 + (i % 3 == 0) * 10 + (i % 5 == 0);
            dm.bestTime[static_cast<std::size_t>(i)] = 700 + 37 * i;
        }
        dm.stageState[20] = 10000;
        dm.negaStageState[0] = 11111;
        dm.negaStageState[1] = 10000;
        dm.negaBestTime[0] = 1234;
        dm.charState[1] = 2;
        dm.charState[2] = 1;
        dm.coin = 7;
        dm.reservedValue = 3;
        dm.soundOn = 0;
        dm.lowEfx = 0;
        dm.controllerSize = 4;
        dm.controllerPos = 3;
        dm.selectedChar = 1;
        dm.currentWorld = 2;
    }

private:
    testsupport::SaveSandbox save_{"progress"};
};
