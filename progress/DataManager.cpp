// DataManager: the store, load and save order, the integrity check and reset.
// Records and totals live in DataManagerRecords.cpp, the roster rules in
// DataManagerRoster.cpp.

#include "progress/DataManager.h"

#include <cstdio>
#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "progress/BestRuns.h"
#include "progress/SaveHash.h"

namespace {

// The slot is a function-local static, so it exists before its first use whatever the start-up
// order of other files' statics.
std::unique_ptr<DataManager>& instanceSlot() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

// "dat90%d3" with index 5 gives "dat9053".
std::string keyFor(const char* format, int index) {
    // The longest key has 9 characters ("dat110476"), so 32 bytes leave room; snprintf would cut a
    // longer one short, and cut keys could coincide.
    char key[32];
    std::snprintf(key, sizeof key, format, index);
    return key;
}

// Plain settings keys, in load and save order.
constexpr const char* kMusicKey = "music.dat";
// These strings are the store's format: under a changed key an existing player's value would read
// as absent and fall back to its default.
constexpr const char* kSoundKey = "sound.dat";
constexpr const char* kLowEfxKey = "lowefx.dat";
constexpr const char* kControllerSizeKey = "controllerSize.dat";
constexpr const char* kControllerPosKey = "controllerPos.dat";
constexpr const char* kSelectedCharKey = "conSelection.dat";
constexpr const char* kLastWorldKey = "lastWorld.dat";
// Added after the others: a store without it shows the ghost.
constexpr const char* kGhostKey = "ghost.dat";

constexpr const char* kReservedValueKey = "dat776";
constexpr const char* kReservedValueHashKey = "dat467";
constexpr const char* kCoinKey = "dat457";
constexpr const char* kCoinHashKey = "dat989";

} // namespace

DataManager& DataManager::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        // ConstructionKey is private to DataManager, so other code cannot name it, yet
        // std::make_unique can still reach the public constructor.
        instance = std::make_unique<DataManager>(ConstructionKey{});
    }
    return *instance;
}

// References taken from getInstance() before this call dangle after it and must be fetched again.
void DataManager::resetForTesting() { instanceSlot().reset(); }

DataManager::DataManager(ConstructionKey) {
    // Until loadData() runs, memory holds what a new player's store loads as.
    fillNewGame(kAbsentBestTime);
    initCharData();
}

// The table that load and save both walk, so a pair's keys, default and index range are stated
// once. The pointers aim into this object's own arrays and stay valid as long as it lives. Stage 0
// of both sets and character 0 have a first-element rule; the best times have none.
std::array<DataManager::HashedArray, 5> DataManager::hashedArrays() {
    return {{
        {"dat90%d3", "dat91%d2", stageState.data(), stageStateHash.data(), kStageCount, 0, kUnlockedFlag},
        {"dat110%d6", "dat111%d8", bestTime.data(), bestTimeHash.data(), kStageCount, kAbsentBestTime, 0},
        {"dat920%d3", "dat921%d2", negaStageState.data(), negaStageStateHash.data(), kStageCount, 0,
         kUnlockedFlag},
        {"dat210%d6", "dat211%d8", negaBestTime.data(), negaBestTimeHash.data(), kStageCount, kAbsentBestTime, 0},
        {"dat310%d5", "dat311%d5", charState.data(), charStateHash.data(), kCharacterCount, 0, kCharacterSeen},
    }};
}

std::int32_t DataManager::getEncryptedValue(std::int32_t value, std::int32_t salt) {
    return SaveHash::fieldHash(value, salt);
}

bool DataManager::checkHash(std::int32_t value, std::int32_t hash, std::int32_t salt) {
    return hash == getEncryptedValue(value, salt);
}

// Reads without saving, so a caller can check many pairs before it decides on a rewrite. A missing
// hash reads as the hash of 0: an absent coin with default 0 therefore passes, while an absent
// best time with default 2000 is compared with the hash of 0, and a mismatch there gives 2000
// again but returns false.
bool DataManager::loadField(std::int32_t* value, std::int32_t* hash, const std::string& valueKey,
                            const std::string& hashKey, std::int32_t salt, std::int32_t defaultValue) {
    const eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    *value = store.getIntegerForKey(valueKey, defaultValue);
    *hash = store.getIntegerForKey(hashKey, getEncryptedValue(0, salt));
    if (checkHash(*value, *hash, salt)) return true;
    eng::log("HASHCHECK: FAIL: %s", valueKey.c_str());
    eng::log("=========================");
    // The hash keeps what was read; the next save recomputes it.
    *value = defaultValue;
    return false;
}

void DataManager::loadSettings() {
    const eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    musicOn = store.getIntegerForKey(kMusicKey, 1);
    soundOn = store.getIntegerForKey(kSoundKey, 1);
    lowEfx = store.getIntegerForKey(kLowEfxKey, 1);
    controllerSize = store.getIntegerForKey(kControllerSizeKey, 1);
    controllerPos = store.getIntegerForKey(kControllerPosKey, 1);
    selectedChar = store.getIntegerForKey(kSelectedCharKey, 0);
    currentWorld = store.getIntegerForKey(kLastWorldKey, 0);
    ghostOn = store.getIntegerForKey(kGhostKey, 1);
    keepSettingsInRange();
}

// The two settings that index tables would reach past them when edited by
// hand; every other setting is taken as read (its users treat odd values).
void DataManager::keepSettingsInRange() {
    if (selectedChar < 0 || selectedChar >= kCharacterCount) {
        eng::log("settings: selected character %d is out of range; using character 1", selectedChar);
        selectedChar = 0;
    }
    if (currentWorld < 0 || currentWorld >= kWorldCount) {
        eng::log("settings: last world %d is out of range; using world 1", currentWorld);
        currentWorld = 0;
    }
}

void DataManager::saveSettings() {
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    store.setIntegerForKey(kMusicKey, musicOn);
    store.setIntegerForKey(kSoundKey, soundOn);
    store.setIntegerForKey(kLowEfxKey, lowEfx);
    store.setIntegerForKey(kControllerSizeKey, controllerSize);
    store.setIntegerForKey(kControllerPosKey, controllerPos);
    store.setIntegerForKey(kSelectedCharKey, selectedChar);
    store.setIntegerForKey(kLastWorldKey, currentWorld);
    store.setIntegerForKey(kGhostKey, ghostOn);
    store.flush();
}

// A failed coin check rewrites the whole store from memory, so progress and settings must be
// loaded before this is called; otherwise new-game values would overwrite them.
void DataManager::loadCoin() {
    if (!loadField(&coin, &coinHash, kCoinKey, kCoinHashKey, SaveHash::kCoinSalt, 0)) {
        saveData();
    }
}

void DataManager::saveCoin() {
    savePair(coin, &coinHash, kCoinKey, kCoinHashKey, SaveHash::kCoinSalt);
    eng::KeyValueStore::getInstance().flush();
}

bool DataManager::loadHashedArray(const HashedArray& array) {
    bool allPassed = true;
    for (int i = 0; i < array.count; ++i) {
        // loadField stands left of &&, so a failure earlier in the array does not stop the later
        // elements from being read. The keys and the salt all come from the index.
        allPassed = loadField(&array.values[i], &array.hashes[i], keyFor(array.valueKeyFormat, i),
                              keyFor(array.hashKeyFormat, i), SaveHash::saltForIndex(i), array.defaultValue) &&
                    allPassed;
        // Forced on every load, but not a failure: it alone causes no save.
        if (i == 0 && array.firstElementIfZero != 0 && array.values[0] == 0) {
            array.values[0] = array.firstElementIfZero;
        }
    }
    return allPassed;
}

void DataManager::loadData() {
    // Settings come first because a failed pair ends in saveData(), which writes them too; unread
    // ones would replace the player's with defaults.
    loadSettings();
    // Uses loadField and not loadCoin(), whose own saveData() on a mismatch would write the arrays
    // before they are read.
    bool allPassed = loadField(&coin, &coinHash, kCoinKey, kCoinHashKey, SaveHash::kCoinSalt, 0);
    allPassed = loadField(&reservedValue, &reservedValueHash, kReservedValueKey, kReservedValueHashKey,
                          SaveHash::kReservedValueSalt, 0) &&
                allPassed;
    for (const HashedArray& array : hashedArrays()) {
        allPassed = loadHashedArray(array) && allPassed;
    }
    // Rewrite every pair with fresh hashes, so the next start finds them consistent.
    if (!allPassed) saveData();
}

// Recomputes the hash each time, so code that changes a value need not touch its hash. It does not
// flush; the caller does that after its last pair.
void DataManager::savePair(std::int32_t value, std::int32_t* hash, const std::string& valueKey,
                           const std::string& hashKey, std::int32_t salt) {
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    *hash = getEncryptedValue(value, salt);
    store.setIntegerForKey(valueKey, value);
    store.setIntegerForKey(hashKey, *hash);
}

void DataManager::saveHashedArray(const HashedArray& array) {
    for (int i = 0; i < array.count; ++i) {
        savePair(array.values[i], &array.hashes[i], keyFor(array.valueKeyFormat, i), keyFor(array.hashKeyFormat, i),
                 SaveHash::saltForIndex(i));
    }
}

void DataManager::saveData() {
    saveSettings();
    saveCoin();
    savePair(reservedValue, &reservedValueHash, kReservedValueKey, kReservedValueHashKey,
             SaveHash::kReservedValueSalt);
    for (const HashedArray& array : hashedArrays()) {
        saveHashedArray(array);
    }
    // saveSettings() and saveCoin() have flushed already; this one covers the reserved value and
    // the arrays written since.
    eng::KeyValueStore::getInstance().flush();
}

// Hashes are left as they were and are brought into line by the next load or save. Sound,
// controller and ghost settings are not touched, nor are isNega and currentStage.
void DataManager::fillNewGame(std::int32_t bestTimeValue) {
    coin = 0;
    reservedValue = 0;
    stageState.fill(0);
    negaStageState.fill(0);
    stageState[0] = kUnlockedFlag;
    negaStageState[0] = kUnlockedFlag;
    bestTime.fill(bestTimeValue);
    negaBestTime.fill(bestTimeValue);
    charState.fill(kCharacterNotAnnounced);
    charState[0] = kCharacterSeen;
    selectedChar = 0;
    currentWorld = 0;
}

void DataManager::resetData() {
    // The 2500 is then saved with a matching hash, so later loads keep 25.00 s and do not fall
    // back to 2000.
    fillNewGame(kResetBestTime);
    saveData();
    BestRuns::removeAll();
}
