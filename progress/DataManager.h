#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/CharacterData.h"

// The one keeper of everything the game remembers between runs (stage
// records, best times, character states, settings) and of the stage in hand.
// Members are public: whoever changes a setting calls saveSettings(), whoever
// changes progress calls saveData() (or an operation below that saves).
//
// Every progress value is stored beside a companion hash; a pair that fails
// its check on load falls back to its default on its own, and the whole store
// is then rewritten consistent. Main thread only.
class DataManager final {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    static constexpr int kWorldCount = 6;
    static constexpr int kStagesPerWorld = 8;
    static constexpr int kStageCount = kWorldCount * kStagesPerWorld;
    static constexpr int kCharacterCount = 50;

    // Packed stage record: decimal digits, each a 0/1 flag.
    static constexpr std::int32_t kUnlockedFlag = 10000;
    static constexpr std::int32_t kClearedFlag = 1000;
    static constexpr std::int32_t kTrophyFlag = 100;
    static constexpr std::int32_t kGemsFlag = 10;
    static constexpr std::int32_t kMedalFlag = 1;

    // Best times in hundredths of a second.
    static constexpr std::int32_t kAbsentBestTime = 2000;
    static constexpr std::int32_t kResetBestTime = 2500;

    // Character states.
    static constexpr std::int32_t kCharacterNotAnnounced = 0;
    static constexpr std::int32_t kCharacterNew = 1;
    static constexpr std::int32_t kCharacterSeen = 2;

    using StageArray = std::array<std::int32_t, kStageCount>;
    using CharacterArray = std::array<std::int32_t, kCharacterCount>;

    // The process-wide instance, built on first use. Building it does not read
    // the store: loadData() does.
    static DataManager& getInstance();
    // Drops the instance, so the next getInstance() builds a new one as a
    // fresh process would.
    static void resetForTesting();

    explicit DataManager(ConstructionKey);
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Store: load, save, integrity check, reset (DataManager.cpp).
    void loadData();
    void saveData();
    void loadSettings();
    void saveSettings();
    void loadCoin();
    void saveCoin();
    // Reads one value and its hash; on a mismatch logs the value key and sets
    // the value to `defaultValue`. True when the pair passed.
    bool loadField(std::int32_t* value, std::int32_t* hash, const std::string& valueKey,
                   const std::string& hashKey, std::int32_t salt, std::int32_t defaultValue);
    static bool checkHash(std::int32_t value, std::int32_t hash, std::int32_t salt);
    static std::int32_t getEncryptedValue(std::int32_t value, std::int32_t salt);
    // Back to a new game (best times 25.00 s), settings kept, then saved;
    // the kept best runs go too.
    void resetData();

    // Stage records, medal times and totals (DataManagerRecords.cpp).
    // Records a clear of the stage in hand in the set of isNega, opens the
    // next stage, then saves. Flags never go back to 0.
    void clearCurrentStage(bool trophyTaken, bool allGemsTaken, bool medalTimeBeaten);
    // 0-based world and stage; seconds, from the set of isNega. The stored
    // value is a real best time only once the stage has been cleared.
    float getBestTimefor(int world, int stage) const;
    // 0-based world and stage, in the set of isNega: whether its cleared
    // flag is set, and so whether it has a best time at all.
    bool hasBestTimefor(int world, int stage) const;
    // 1-based world and stage; whole seconds, 18 for any pair off the tables.
    float getTargetTimefor(int world, int stage) const;
    int getCurrentTotalClearNormal() const;
    int getCurrentTotalClearNega() const;
    // The four below count both sets together (0..96).
    int getCurrentTotalClear() const;
    int getCurrentTotalTrophy() const;
    int getCurrentTotalGem() const;
    int getCurrentTotalTime() const;
    // 0-based world holding the next stage to play, 0..5.
    int getLatestWorldNormal() const;
    int getLatestWorldNega() const;

    // Character roster and unlocks (DataManagerRoster.cpp).
    void initCharData();
    // A copy of the record at roster index 0..49 (character 0 for any other).
    CharacterData getCharData(int index) const;
    // True while the current totals reach every requirement of the character.
    bool isConditionMetFor(int index) const;
    // Marks every not-yet-announced character whose requirement is met as new;
    // returns how many. Always saves.
    int updateUnlockStates();
    // Every new character becomes seen. Always saves.
    void setNewCharaToOld();

    // The stage in hand.
    bool isNega = false;
    std::int32_t currentWorld = 0;
    std::int32_t currentStage = 0;
    std::string currentMapFile;

    // Hashed progress, each value beside its hash.
    std::int32_t reservedValue = 0;
    std::int32_t reservedValueHash = 0;
    std::int32_t coin = 0;
    std::int32_t coinHash = 0;
    StageArray stageState{};
    StageArray stageStateHash{};
    StageArray bestTime{};
    StageArray bestTimeHash{};
    StageArray negaStageState{};
    StageArray negaStageStateHash{};
    StageArray negaBestTime{};
    StageArray negaBestTimeHash{};
    CharacterArray charState{};
    CharacterArray charStateHash{};

    // Settings, stored plainly.
    std::int32_t soundOn = 1;
    std::int32_t musicOn = 1;
    std::int32_t lowEfx = 1;
    std::int32_t controllerSize = 1;
    std::int32_t controllerPos = 1;
    std::int32_t selectedChar = 0;
    // 1: the stage shows its best run as a ghost, 0: it does not.
    std::int32_t ghostOn = 1;

    std::vector<CharacterData> roster;

private:
    // One hashed array as it sits in the store.
    struct HashedArray {
        const char* valueKeyFormat;
        const char* hashKeyFormat;
        std::int32_t* values;
        std::int32_t* hashes;
        int count;
        std::int32_t defaultValue;
        // Element 0 becomes this when it loads as 0 (0: no such rule).
        std::int32_t firstElementIfZero;
    };

    std::array<HashedArray, 5> hashedArrays();
    bool loadHashedArray(const HashedArray& array);
    void saveHashedArray(const HashedArray& array);
    void savePair(std::int32_t value, std::int32_t* hash, const std::string& valueKey,
                  const std::string& hashKey, std::int32_t salt);
    void keepSettingsInRange();
    void fillNewGame(std::int32_t bestTimeValue);

    const StageArray& statesOfSet(bool nega) const;
    static int countFlag(const StageArray& states, std::int32_t flag);
    int countFlagInBothSets(std::int32_t flag) const;
    static int latestWorldFor(int clears);
};
