#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
        eng::KeyValueStore::setCrashBeforeRenameForTesting(false);
    }
    void TearDown() override {
        eng::KeyValueStore::setCrashBeforeRenameForTesting(false);
        eng::KeyValueStore::resetInstanceForTesting();
        eng::LogSink::setEchoToStderr(true);
    }
    std::string storePath() const { return folder.file("progress.kv"); }

    // Writes a store holding `key` = `value` and returns the file's bytes.
    std::string writeStoreWith(const std::string& key, int value) {
        eng::KeyValueStore store(storePath());
        store.setIntegerForKey(key, value);
        EXPECT_TRUE(store.flush());
        return TempFolder::readFile(storePath());
    }

    // A file with a correct tag and checksum around `lines`, as the writer seals it.
    static std::string sealed(const std::string& lines) {
        std::string text = "quillrun-store 1\n" + lines;
        unsigned long crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                                  static_cast<uInt>(text.size()));
        char checksum[32];
        std::snprintf(checksum, sizeof checksum, "crc32 %08lx\n", crc);
        return text + checksum;
    }

    bool logHas(const std::string& fragment) const {
        for (const auto& line : eng::LogSink::lines()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder{"services"};
};

TEST_F(KeyValueStoreTest, AbsentFileIsEmptyWithoutLog) {
    eng::KeyValueStore store(storePath());
    EXPECT_FALSE(store.hasKey("dat776"));
    EXPECT_EQ(store.getIntegerForKey("dat776", 2000), 2000);
    EXPECT_TRUE(store.getBoolForKey("music.dat", true));
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

TEST_F(KeyValueStoreTest, FlushedValuesReachAFreshStore) {
    const std::string oddKey = "a=b%c\nd \x01\xff";
    {
        eng::KeyValueStore store(storePath());
        store.setIntegerForKey("dat9053", 11111);
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("max", INT_MAX);
        store.setIntegerForKey("zero", 0);
        store.setIntegerForKey(oddKey, -7);
        store.setBoolForKey("sound.dat", false);
        store.setBoolForKey("music.dat", true);
        ASSERT_TRUE(store.flush());
    }
    eng::KeyValueStore fresh(storePath());
    EXPECT_EQ(fresh.getIntegerForKey("dat9053"), 11111);
    EXPECT_EQ(fresh.getIntegerForKey("min", 5), INT_MIN);
    EXPECT_EQ(fresh.getIntegerForKey("max", 5), INT_MAX);
    EXPECT_EQ(fresh.getIntegerForKey("zero", 5), 0);
    EXPECT_EQ(fresh.getIntegerForKey(oddKey), -7);
    EXPECT_FALSE(fresh.getBoolForKey("sound.dat", true));
    EXPECT_TRUE(fresh.getBoolForKey("music.dat", false));
    EXPECT_EQ(fresh.getIntegerForKey("music.dat"), 1);
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

TEST_F(KeyValueStoreTest, ReloadDropsUnflushedValues) {
    eng::KeyValueStore store(storePath());
    store.setIntegerForKey("kept", 1);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("kept", 2);
    store.setIntegerForKey("lost", 3);
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("kept"), 1);
    EXPECT_FALSE(store.hasKey("lost"));
}

// Repeated flushes with nothing new do not touch the disk: an outside edit survives them.
TEST_F(KeyValueStoreTest, UnchangedStoreIsNotRewritten) {
    writeStoreWith("sound.dat", 1);
    eng::KeyValueStore store(storePath());
    TempFolder::writeFile(storePath(), "edited outside");
    store.setIntegerForKey("sound.dat", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(TempFolder::readFile(storePath()), "edited outside");
    store.setIntegerForKey("sound.dat", 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(eng::KeyValueStore(storePath()).getIntegerForKey("sound.dat", 5), 0);
}

TEST_F(KeyValueStoreTest, CrashBeforeRenameKeepsOldFile) {
    const std::string before = writeStoreWith("dat457", 10);
    {
        eng::KeyValueStore store(storePath());
        store.setIntegerForKey("dat457", 99);
        eng::KeyValueStore::setCrashBeforeRenameForTesting(true);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(TempFolder::readFile(storePath()), before);
    ASSERT_TRUE(fs::exists(storePath() + ".tmp"));
    eng::KeyValueStore::setCrashBeforeRenameForTesting(false);
    eng::KeyValueStore fresh(storePath());
    EXPECT_EQ(fresh.getIntegerForKey("dat457"), 10);
    // The next real flush replaces the leftover temporary file.
    fresh.setIntegerForKey("dat457", 11);
    ASSERT_TRUE(fresh.flush());
    EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
    EXPECT_EQ(eng::KeyValueStore(storePath()).getIntegerForKey("dat457"), 11);
}

// Each damaged file is moved aside byte for byte, logged, and the store
// starts empty; a later flush writes a new file and leaves the aside alone.
TEST_F(KeyValueStoreTest, CorruptFilesAreMovedAside) {
    std::string good = writeStoreWith("dat776", 123456);
    std::string flippedValue = good;
    flippedValue[flippedValue.find("123456")] = '9';
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage", "\x7f" "ELF not a store at all", "bad format tag"},
        {"empty", "", "bad format tag"},
        {"truncated", good.substr(0, good.size() - 6), "no checksum line"},
        {"tag only", "quillrun-store 1\n", "no checksum line"},
        {"value changed", flippedValue, "checksum mismatch"},
        {"no separator", sealed("dat776\n"), "bad line"},
        {"not a number", sealed("dat776=12x456\n"), "bad line"},
        {"out of range", sealed("dat776=2147483648\n"), "bad line"},
        {"duplicate key", sealed("dat776=1\ndat776=2\n"), "bad line"},
        {"bad escape", sealed("dat%G1=1\n"), "bad line"},
    };
    int asideNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogSink::clear();
        TempFolder::writeFile(storePath(), c.bytes);
        eng::KeyValueStore store(storePath());
        const std::string aside = storePath() + ".corrupt-" + std::to_string(++asideNumber);
        EXPECT_FALSE(store.hasKey("dat776"));
        EXPECT_FALSE(fs::exists(storePath()));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(TempFolder::readFile(aside), c.bytes);
        EXPECT_EQ(eng::LogSink::lines().size(), 1u);
        EXPECT_TRUE(logHas(c.reason)) << eng::LogSink::lines().back();
        EXPECT_TRUE(logHas(aside));

        store.setIntegerForKey("after", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempFolder::readFile(aside), c.bytes);
        EXPECT_EQ(eng::KeyValueStore(storePath()).getIntegerForKey("after"), 1);
    }
}

TEST_F(KeyValueStoreTest, FlushIntoUnwritableFolderFails) {
    // A plain file where the folder should be: no user, not even root, can
    // create the store below it.
    folder.write("blocker", "x");
    eng::KeyValueStore store(folder.file("blocker") + "/sub/progress.kv");
    store.setIntegerForKey("dat776", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(eng::LogSink::lines().size(), 1u);
    EXPECT_TRUE(logHas("store: cannot create folder"));
}

TEST_F(KeyValueStoreTest, FlushCreatesMissingFolder) {
    eng::KeyValueStore store(folder.file("new/deeper/progress.kv"));
    store.setIntegerForKey("dat776", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(eng::KeyValueStore(folder.file("new/deeper/progress.kv")).getIntegerForKey("dat776"), 4);
}

TEST_F(KeyValueStoreTest, InstanceFollowsDataDirectory) {
    TempFolder other{"services"};
    eng::KeyValueStore::setDataDirectory(folder.path().string());
    EXPECT_EQ(eng::KeyValueStore::dataDirectory(), folder.path().string());
    eng::KeyValueStore::resetInstanceForTesting();
    eng::KeyValueStore::getInstance().setIntegerForKey("where", 1);
    ASSERT_TRUE(eng::KeyValueStore::getInstance().flush());
    EXPECT_EQ(eng::KeyValueStore::getInstance().filePath(), storePath());

    eng::KeyValueStore::setDataDirectory(other.path().string());
    EXPECT_EQ(eng::KeyValueStore::getInstance().filePath(), storePath()) << "kept until reset";
    eng::KeyValueStore::resetInstanceForTesting();
    EXPECT_FALSE(eng::KeyValueStore::getInstance().hasKey("where"));
    EXPECT_EQ(eng::KeyValueStore::getInstance().filePath(), other.file("progress.kv"));
}

} // namespace
