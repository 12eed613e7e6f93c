/*
 * Tests how progress is written to and read from the store, above all what happens when the store
 * is absent, edited or damaged. Progress values are kept under two keys, the value and a salted
 * hash of it, and a pair that does not match falls back to its default, is logged once and is
 * written anew; settings are plain keys without a hash. Most tests save a game or write single
 * keys, then start a fresh process and compare snapshots and log lines. Many clear the log just
 * before the load under test, as the first load of an empty store logs failures of its own.
 */
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "progress/SaveHash.h"
#include "tests/progress/ProgressTest.h"

namespace {

// The index goes in the middle of the key: dat110%d6 with 12 gives dat110126. The format must hold
// exactly one %d.
std::string arrayKey(const char* format, int index) {
    char key[32];
    std::snprintf(key, sizeof key, format, index);
    return key;
}

using StoreTest = ProgressTest;

TEST_F(StoreTest, FreshStoreLoadsANewGameLogsEveryBestTimeAndIsRewritten) {
    DataManager& dm = freshProcessLoaded();

    for (int i = 0; i < DataManager::kStageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dm.stageState[i], i == 0 ? 10000 : 0);
        EXPECT_EQ(dm.negaStageState[i], i == 0 ? 10000 : 0);
        // The default for a best time is 2000, which no absent hash can match, so all 96 of them
        // fail on an empty store. Stages and characters default to 0, and an absent pair of that
        // kind passes.
        EXPECT_EQ(dm.bestTime[i], 2000);
        EXPECT_EQ(dm.negaBestTime[i], 2000);
    }
    for (int i = 0; i < DataManager::kCharacterCount; ++i) EXPECT_EQ(dm.charState[i], i == 0 ? 2 : 0) << i;
    EXPECT_EQ(dm.soundOn, 1);
    EXPECT_EQ(dm.musicOn, 1);
    EXPECT_EQ(dm.lowEfx, 1);
    EXPECT_EQ(dm.controllerSize, 1);
    EXPECT_EQ(dm.controllerPos, 1);
    EXPECT_EQ(dm.selectedChar, 0);
    EXPECT_EQ(dm.currentWorld, 0);

    // Exactly one line pair per best-time key, normal keys first, in index order.
    std::vector<std::string> expected;
    for (const char* format : {"dat110%d6", "dat210%d6"}) {
        for (int i = 0; i < DataManager::kStageCount; ++i) {
            expected.push_back("HASHCHECK: FAIL: " + arrayKey(format, i));
            expected.push_back(kFailureRule);
        }
    }
    std::vector<std::string> logged;
    // Keeps only hash failures and the rules that follow them, so other messages cannot upset the
    // exact comparison of order and number.
    for (const auto& line : eng::LogSink::lines()) {
        if (line.rfind("HASHCHECK", 0) == 0 || line.rfind("===", 0) == 0) logged.push_back(line);
    }
    EXPECT_EQ(logged, expected);

    ASSERT_TRUE(storeFileExists());
    const StoredProgress first = StoredProgress::of(dm);
    // The first load stored proper hashes, so the second must find the same game and nothing to
    // report.
    eng::LogSink::clear();
    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), first);
    EXPECT_EQ(failureCount(), 0);
}

TEST_F(StoreTest, SavedGameLoadsTheSameInAFreshProcess) {
    DataManager& dm = freshProcessLoaded();
    fillPlayedGame(dm);
    // These three fields belong to the stage being played and are given unusual values, so their
    // return to defaults below means something.
    dm.isNega = true;
    dm.currentStage = 4;
    dm.currentMapFile = "w3s5.tmx";
    dm.saveData();
    const StoredProgress saved = StoredProgress::of(dm);
    eng::LogSink::clear();

    DataManager& next = freshProcessLoaded();
    EXPECT_EQ(StoredProgress::of(next), saved);
    EXPECT_EQ(failureCount(), 0);
    // The stage in hand is not stored.
    EXPECT_FALSE(next.isNega);
    EXPECT_EQ(next.currentStage, 0);
    EXPECT_EQ(next.currentMapFile, "");
    // A return to the title re-reads the same store.
    next.loadData();
    EXPECT_EQ(StoredProgress::of(next), saved);
}

// A store written by an earlier build (this file is never regenerated) must
// keep loading: its hash constants and key names are part of the save format.
TEST_F(StoreTest, StoreWrittenByAnEarlierBuildStillLoads) {
    // The file is put in place before the first load, which would otherwise find nothing and write
    // a new game.
    std::filesystem::copy_file(std::string(QR_TEST_DATA) + "/saved-game.kv", storeFile());
    DataManager& dm = freshProcessLoaded();
    // A changed hash, salt or key name would show as a failure here before any value is compared.
    EXPECT_EQ(failureCount(), 0);
    EXPECT_EQ(dm.stageState[0], 11111);
    EXPECT_EQ(dm.stageState[1], 11010);
    EXPECT_EQ(dm.stageState[2], 10000);
    EXPECT_EQ(dm.bestTime[0], 1234);
    EXPECT_EQ(dm.bestTime[47], INT_MAX);
    EXPECT_EQ(dm.negaStageState[0], 11000);
    EXPECT_EQ(dm.negaBestTime[0], 0);
    EXPECT_EQ(dm.charState[1], 1);
    EXPECT_EQ(dm.coin, 5);
    EXPECT_EQ(dm.selectedChar, 1);
    EXPECT_EQ(dm.soundOn, 0);
}

// Values at and near the 32-bit limits hash with wrap-around and survive.
TEST_F(StoreTest, ExtremeValuesSurviveASaveAndLoad) {
    const std::int32_t values[] = {0, 1, -1, 2000, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1};
    DataManager& dm = freshProcessLoaded();
    // The same eight values go to the front of one array and the back of two others, so each is
    // hashed under different indexes as well.
    for (std::size_t i = 0; i < std::size(values); ++i) {
        dm.bestTime[i] = values[i];
        dm.negaBestTime[47 - i] = values[i];
        dm.charState[49 - i] = values[i];
    }
    dm.coin = INT_MIN;
    dm.reservedValue = INT_MAX;
    dm.saveData();
    const StoredProgress saved = StoredProgress::of(dm);
    eng::LogSink::clear();

    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), saved);
    EXPECT_EQ(failureCount(), 0);
}

// key is the one that gets edited, while failedKey is what the log must name; they differ when the
// edit hits a hash.
struct TamperCase {
    const char* name;
    std::string key;
    std::int32_t storedValue;
    // The value key the failure line names.
    std::string failedKey;
    // Applied to a snapshot of the saved game, so it holds only the difference the edit may make.
    std::function<void(StoredProgress&)> fallBack;
};

void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.key << "=" << c.storedValue; }

class TamperTest : public ProgressTest, public ::testing::WithParamInterface<TamperCase> {};

// One edited key: only its own pair falls back, it is logged once, the rest
// of the game survives and the store is rewritten consistent.
TEST_P(TamperTest, OnlyTheTamperedPairFallsBack) {
    const TamperCase& c = GetParam();
    DataManager& dm = freshProcessLoaded();
    fillPlayedGame(dm);
    dm.saveData();
    StoredProgress expected = StoredProgress::of(dm);
    c.fallBack(expected);

    // Edited after the save and before the next start, so the hash in the store still belongs to
    // the old value.
    writeStoreKey(c.key, c.storedValue);
    eng::LogSink::clear();
    DataManager& tampered = freshProcessLoaded();

    EXPECT_EQ(StoredProgress::of(tampered), expected);
    EXPECT_EQ(eng::LogSink::count("HASHCHECK: FAIL: " + c.failedKey), 1);
    // Together with the line above: the right key is named once, and no other key fails along with
    // it.
    EXPECT_EQ(failureLinesStartingWith("HASHCHECK: FAIL: "), 1);
    EXPECT_EQ(failureCount(), 1);

    eng::LogSink::clear();
    // The first load wrote the default back with a matching hash, so the same edit is not reported
    // at every start.
    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), expected);
    EXPECT_EQ(failureCount(), 0);
}

// Array keys carry the index before their last digit, so dat9053 is stage 5 and dat9152 its hash;
// editing either is reported under dat9053. The reserved value works the same way, its hash dat467
// being reported as dat776.
INSTANTIATE_TEST_SUITE_P(
    OneEditedKey, TamperTest,
    ::testing::Values(
        TamperCase{"StageValue", "dat9053", 11111, "dat9053", [](StoredProgress& p) { p.stageState[5] = 0; }},
        TamperCase{"StageHash", "dat9152", 42, "dat9053", [](StoredProgress& p) { p.stageState[5] = 0; }},
        // The first stage falls back to 0 and is then forced open again.
        TamperCase{"FirstStage", "dat9003", 11111, "dat9003", [](StoredProgress& p) { p.stageState[0] = 10000; }},
        TamperCase{"BestTime", "dat110126", 1, "dat110126", [](StoredProgress& p) { p.bestTime[12] = 2000; }},
        TamperCase{"NegaStage", "dat92003", 0, "dat92003", [](StoredProgress& p) { p.negaStageState[0] = 10000; }},
        TamperCase{"NegaBestTime", "dat21006", 99, "dat21006", [](StoredProgress& p) { p.negaBestTime[0] = 2000; }},
        TamperCase{"Character", "dat31025", 2, "dat31025", [](StoredProgress& p) { p.charState[2] = 0; }},
        TamperCase{"Coin", "dat457", 9999, "dat457", [](StoredProgress& p) { p.coin = 0; }},
        TamperCase{"Reserved", "dat467", 1, "dat776", [](StoredProgress& p) { p.reservedValue = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// value and hash count only when the flag before them is true; otherwise that key is left out of
// the store.
struct PairCase {
    const char* name;
    bool writeValue;
    std::int32_t value;
    bool writeHash;
    std::int32_t hash;
    std::int32_t loaded;
    bool passes;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairTest : public ProgressTest, public ::testing::WithParamInterface<PairCase> {};

// Stage index 5 with its value and hash key present or absent.
TEST_P(PairTest, AbsentOrMismatchedKeysOfOnePair) {
    const PairCase& c = GetParam();
    // The keys are written before anything is loaded, so the store holds just this pair and every
    // other one is absent.
    if (c.writeValue) writeStoreKey("dat9053", c.value);
    if (c.writeHash) writeStoreKey("dat9152", c.hash);
    DataManager& dm = freshProcessLoaded();
    EXPECT_EQ(dm.stageState[5], c.loaded);
    EXPECT_EQ(eng::LogSink::count("HASHCHECK: FAIL: dat9053"), c.passes ? 0 : 1);
}

// The salt depends on the index, so the hash of 11000 for stage 5 does not fit the same value
// anywhere else.
const std::int32_t kSalt5 = SaveHash::saltForIndex(5);

// An absent value is read as 0 and passes only when there is no hash to contradict it. A stored 0
// without a hash passes the same way, but 11000 without one fails, and so does the hash of 11000
// without its value.
INSTANTIATE_TEST_SUITE_P(
    StageFive, PairTest,
    ::testing::Values(PairCase{"BothAbsent", false, 0, false, 0, 0, true},
                      PairCase{"Matching", true, 11000, true, DataManager::getEncryptedValue(11000, kSalt5), 11000, true},
                      PairCase{"ValueWithoutHash", true, 11000, false, 0, 0, false},
                      PairCase{"HashWithoutValue", false, 0, true, DataManager::getEncryptedValue(11000, kSalt5), 0, false},
                      PairCase{"ZeroWithoutHash", true, 0, false, 0, 0, true},
                      // A pair copied from another index carries that index's salt.
                      PairCase{"PairOfIndexSix", true, 11000, true,
                               DataManager::getEncryptedValue(11000, SaveHash::saltForIndex(6)), 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ABestTimeOfZeroWithItsHashLoadsAsZero) {
    writeStoreKey("dat11036", 0);
    // With its hash beside it, a stored 0 is a real time and must not be taken for a missing one,
    // which would give 2000.
    writeStoreKey("dat11138", DataManager::getEncryptedValue(0, SaveHash::saltForIndex(3)));
    DataManager& dm = freshProcessLoaded();
    EXPECT_EQ(dm.bestTime[3], 0);
    EXPECT_FLOAT_EQ(dm.getBestTimefor(0, 3), 0.0f);
    EXPECT_EQ(eng::LogSink::count("HASHCHECK: FAIL: dat11036"), 0);
}

// Forcing the first stage open is not a failure: on its own it saves nothing.
TEST_F(StoreTest, ForcedFirstStageAloneDoesNotRewriteTheStore) {
    // Creates a sound store first, so that the pair written next is the only thing out of the
    // ordinary.
    freshProcessLoaded();
    writeStoreKey("dat9003", 0);
    // The hash fits the closed stage, so this pair passes its check and only the rule about the
    // first stage applies.
    writeStoreKey("dat9102", DataManager::getEncryptedValue(0, SaveHash::saltForIndex(0)));
    eng::LogSink::clear();
    DataManager& dm = freshProcessLoaded();
    EXPECT_EQ(dm.stageState[0], 10000);
    EXPECT_EQ(failureCount(), 0);
    // The stage is open in memory while the store still holds 0, which shows that nothing was
    // written back.
    EXPECT_EQ(storedKey("dat9003"), 0);
}

// A store whose tag is right but whose lines are not: what can be read is
// kept, and a value without its hash falls back like any other failed pair.
TEST_F(StoreTest, DamagedStoreFileKeepsItsReadableLines) {
    {
        // The stream has a block of its own, so the file is closed and complete before the load
        // below.
        std::ofstream out(storeFile(), std::ios::binary);
        out << "quillrun-store 1\ndat9053=11111\nmusic.dat=0\nthis is not a store\n";
    }
    DataManager& dm = freshProcessLoaded();
    EXPECT_EQ(dm.stageState[0], 10000);
    EXPECT_EQ(dm.stageState[5], 0);
    EXPECT_EQ(dm.bestTime[0], 2000);
    EXPECT_EQ(dm.musicOn, 0);
    // 96 best times without any keys and stage 5 without its hash make 97.
    EXPECT_EQ(failureCount(), 97);
    EXPECT_EQ(eng::LogSink::count("HASHCHECK: FAIL: dat9053"), 1);

    eng::LogSink::clear();
    freshProcessLoaded();
    // The readable values and the defaults were saved back together, so the next start has nothing
    // to complain about.
    EXPECT_EQ(failureCount(), 0);
}

// failures counts failed hash pairs only; an edit to a plain setting damages the file yet adds
// none.
struct FileEditCase {
    const char* name;
    // Changes the bytes of the saved file, as an editor or the disk would.
    std::function<void(std::string&)> edit;
    std::function<void(StoredProgress&)> expect;
    int failures;
};

void PrintTo(const FileEditCase& c, std::ostream* os) { *os << c.name; }

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A fatal check leaves only this helper, which must return void to use it, but the running
    // test is still marked as failed.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

class FileEditTest : public ProgressTest, public ::testing::WithParamInterface<FileEditCase> {};

// The saved file itself is edited on disk, checksum and all left stale: only
// what the edit touched changes, the rest of the game survives, and the next
// start reads a sound file.
TEST_P(FileEditTest, AnEditedStoreFileKeepsEverythingElse) {
    const FileEditCase& c = GetParam();
    DataManager& dm = freshProcessLoaded();
    fillPlayedGame(dm);
    dm.saveData();
    StoredProgress expected = StoredProgress::of(dm);
    c.expect(expected);
    // The saved game's instances go before the file is touched, so nothing alive can write over
    // the edit. The reference dm must not be used from here on.
    dropInstances();

    std::string bytes = testsupport::TempFolder::readFile(storeFile());
    c.edit(bytes);
    testsupport::TempFolder::writeFile(storeFile(), bytes);
    eng::LogSink::clear();
    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), expected);
    EXPECT_EQ(failureCount(), c.failures);
    // The damaged file is kept under a new name for every kind of edit, even when no hash pair
    // fails.
    EXPECT_TRUE(std::filesystem::exists(storeFile() + ".corrupt-1"));

    eng::LogSink::clear();
    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), expected);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(eng::LogSink::lines().empty()) << eng::LogSink::lines().front();
}

// The search texts include the newlines around a line, so they match whole lines. Flipping the
// lowest bit of the byte at offset 11 turns 1144 into 0144, which no longer fits the hash. A lost
// sound line gives the default 1 without a failure, as settings have no hash.
INSTANTIATE_TEST_SUITE_P(
    OnDisk, FileEditTest,
    ::testing::Values(
        FileEditCase{"StageFiveValue",
                     [](std::string& b) { replaceOnce(b, "\ndat9053=11101\n", "\ndat9053=11001\n"); },
                     [](StoredProgress& p) { p.stageState[5] = 0; }, 1},
        FileEditCase{"MusicOff", [](std::string& b) { replaceOnce(b, "\nmusic.dat=1\n", "\nmusic.dat=0\n"); },
                     [](StoredProgress& p) { p.musicOn = 0; }, 0},
        FileEditCase{"LastNewlineDropped", [](std::string& b) { b.pop_back(); }, [](StoredProgress&) {}, 0},
        FileEditCase{"OneBitOfABestTime",
                     [](std::string& b) { b.at(b.find("\ndat110126=1144\n") + 11) ^= 0x01; },
                     [](StoredProgress& p) { p.bestTime[12] = 2000; }, 1},
        FileEditCase{"ALineLost", [](std::string& b) { replaceOnce(b, "\nsound.dat=0\n", "\n"); },
                     [](StoredProgress& p) { p.soundOn = 1; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ResetKeepsSettingsAndSetsBestTimesTo25Seconds) {
    DataManager& dm = freshProcessLoaded();
    fillPlayedGame(dm);
    // Saved before the reset, so the store holds a played game that the reset has to replace.
    dm.saveData();
    dm.resetData();

    for (int i = 0; i < DataManager::kStageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dm.stageState[i], i == 0 ? 10000 : 0);
        EXPECT_EQ(dm.negaStageState[i], i == 0 ? 10000 : 0);
        // 2500 here and 2000 in a new game, so the two kinds of empty record can be told apart.
        EXPECT_EQ(dm.bestTime[i], 2500);
        EXPECT_EQ(dm.negaBestTime[i], 2500);
    }
    for (int i = 0; i < DataManager::kCharacterCount; ++i) EXPECT_EQ(dm.charState[i], i == 0 ? 2 : 0) << i;
    EXPECT_EQ(dm.coin, 0);
    EXPECT_EQ(dm.reservedValue, 0);
    EXPECT_EQ(dm.selectedChar, 0);
    EXPECT_EQ(dm.currentWorld, 0);
    // Sound, effects, controller size and position differ from a new game's values, so a reset
    // that cleared the settings too would be noticed; music is 1 in both.
    EXPECT_EQ(dm.soundOn, 0);
    EXPECT_EQ(dm.musicOn, 1);
    EXPECT_EQ(dm.lowEfx, 0);
    EXPECT_EQ(dm.controllerSize, 4);
    EXPECT_EQ(dm.controllerPos, 3);
    EXPECT_FLOAT_EQ(dm.getBestTimefor(2, 3), 25.0f);

    const StoredProgress reset = StoredProgress::of(dm);
    eng::LogSink::clear();
    // The reset saves by itself, with hashes that match, as no save is called here.
    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), reset);
    EXPECT_EQ(failureCount(), 0);
}

TEST_F(StoreTest, SettingsOutOfTableRangeFallBackToTheFirstEntry) {
    struct Case {
        std::int32_t storedChar, storedWorld, loadedChar, loadedWorld;
    };
    // Characters run from 0 to 49 and worlds from 0 to 5. The row with 49 and 5 shows that the
    // last entries are still accepted, while 50 and 6, one further, become 0.
    for (const Case& c : {Case{-1, -1, 0, 0}, Case{50, 6, 0, 0}, Case{INT_MAX, INT_MIN, 0, 0},
                          Case{49, 5, 49, 5}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.storedChar);
        writeStoreKey("conSelection.dat", c.storedChar);
        writeStoreKey("lastWorld.dat", c.storedWorld);
        DataManager& dm = freshProcessLoaded();
        EXPECT_EQ(dm.selectedChar, c.loadedChar);
        EXPECT_EQ(dm.currentWorld, c.loadedWorld);
    }
}

TEST_F(StoreTest, PlainSettingsAreTakenAsRead) {
    // These keys have no hash beside them, so a number written straight into the store is used as
    // it is.
    writeStoreKey("controllerSize.dat", 6);
    writeStoreKey("controllerPos.dat", 0);
    writeStoreKey("music.dat", 0);
    DataManager& dm = freshProcessLoaded();
    EXPECT_EQ(dm.controllerSize, 6);
    EXPECT_EQ(dm.controllerPos, 0);
    EXPECT_EQ(dm.musicOn, 0);
}

TEST_F(StoreTest, SaveSettingsWritesOnlyThePlainKeys) {
    DataManager& dm = freshProcessLoaded();
    dm.musicOn = 0;
    // Changed in memory only; if the settings save also wrote progress, this record would turn up
    // in the next process.
    dm.stageState[3] = 11111;
    dm.saveSettings();
    DataManager& next = freshProcessLoaded();
    EXPECT_EQ(next.musicOn, 0);
    EXPECT_EQ(next.stageState[3], 0);
}

TEST_F(StoreTest, LoadCoinRewritesTheStoreWhenTheCoinFails) {
    DataManager& dm = freshProcessLoaded();
    dm.coin = 12;
    dm.saveCoin();
    // The store now holds 13 beside the hash of 12, so the pair no longer matches.
    writeStoreKey("dat457", 13);
    // Started without the full load, so it is loadCoin alone that finds the mismatch and repairs
    // it.
    DataManager& next = freshProcess();
    next.loadCoin();
    EXPECT_EQ(next.coin, 0);
    EXPECT_EQ(storedKey("dat457"), 0);
    // The repair has to write the hash as well as the value, or the coin would fail again at the
    // next start.
    EXPECT_EQ(storedKey("dat989"), DataManager::getEncryptedValue(0, SaveHash::kCoinSalt));
}

} // namespace
