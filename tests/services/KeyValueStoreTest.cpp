/*
 * Tests a store of integer and boolean values kept in one checksummed text file. Most tests write
 * or damage that file, open a store on it, and then compare values, files on disk and log lines; a
 * second store on the same path shows what really reached the disk. The cases run from plain round
 * trips through interrupted writes to files that are foreign, damaged or unreadable. The crash
 * switch and the shared instance are static, so the fixture resets them to keep tests independent.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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
        // Drops the shared instance, so the next test that asks for one gets a newly built store.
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
        // The text needs 16 bytes: "crc32 ", eight hex digits, a newline and the terminator.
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

// An absent file is the normal first start: the caller's defaults come back and nothing is logged.
TEST_F(KeyValueStoreTest, AbsentFileIsEmptyWithoutLog) {
    eng::KeyValueStore store(storePath());
    EXPECT_FALSE(store.hasKey("dat776"));
    EXPECT_EQ(store.getIntegerForKey("dat776", 2000), 2000);
    EXPECT_TRUE(store.getBoolForKey("music.dat", true));
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

TEST_F(KeyValueStoreTest, FlushedValuesReachAFreshStore) {
    // Holds the characters that would break a key=value line: the separator, the escape sign, a
    // newline, and bytes outside printable ASCII.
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
    // Booleans share the integer storage, with true kept as 1.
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
    // Edited after `store` has loaded, so the store still believes the file holds its own values.
    TempFolder::writeFile(storePath(), "edited outside");
    // Setting the value it already has does not mark the store as changed, so the flush reports
    // success without writing. The change to 0 further down does cause a write, which replaces the
    // outside edit.
    store.setIntegerForKey("sound.dat", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(TempFolder::readFile(storePath()), "edited outside");
    store.setIntegerForKey("sound.dat", 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(eng::KeyValueStore(storePath()).getIntegerForKey("sound.dat", 5), 0);
}

// A flush writes a temporary file and then renames it over the real one. Stopping between the two
// steps must report failure, leave the old file byte for byte as it was, and leave a .tmp file
// that the next store does not read.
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

// A file without the store's tag is moved aside byte for byte, logged, and
// the store starts empty; a later flush writes a new file and leaves the
// aside alone.
TEST_F(KeyValueStoreTest, FilesWithoutTheTagAreMovedAside) {
    // The garbage literal is split after \x7f because a hex escape takes every hex digit that
    // follows, and the E of ELF is one. An empty file is not treated like an absent one: it lacks
    // the tag, so it is moved aside and logged.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "\x7f" "ELF not a store at all"},
        {"empty", ""},
        {"tag of another version", "quillrun-store 2\ndat776=1\n"},
    };
    // Counts on across the cases, because earlier asides stay in the folder and each new one takes
    // the next free number: .corrupt-1, then -2, then -3.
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
        EXPECT_TRUE(logHas("bad format tag")) << eng::LogSink::lines().back();
        EXPECT_TRUE(logHas(aside));

        store.setIntegerForKey("after", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempFolder::readFile(aside), c.bytes);
        EXPECT_EQ(eng::KeyValueStore(storePath()).getIntegerForKey("after"), 1);
    }
}

// A file with the tag but damage anywhere after it: a copy is kept aside
// byte for byte, every well-formed line is taken (the first of a repeated
// key wins), each line left out is logged, and the file is sealed again at
// once, so the next start reads it as sound.
TEST_F(KeyValueStoreTest, DamagedFilesAreSalvagedLineByLine) {
    const std::string good = writeStoreWith("dat776", 123456);
    std::string flippedValue = good;
    // Overwrites the first digit, so 123456 becomes 923456. The line is still well formed, and
    // salvage takes the changed value: a checksum tells that something is wrong, not where.
    flippedValue[flippedValue.find("123456")] = '9';
    std::string flippedBit = good;
    // The key becomes eat776, again a well-formed line, so the value comes back under the wrong
    // name and dat776 is gone.
    flippedBit[flippedBit.find("dat776")] ^= 0x01;  // 'd' -> 'e'
    struct Case {
        const char* name;
        std::string bytes;
        const char* damage;
        std::map<std::string, int> kept;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"value changed", flippedValue, "checksum mismatch", {{"dat776", 923456}}, {}},
        {"bit flipped in a key", flippedBit, "checksum mismatch", {{"eat776", 123456}}, {}},
        {"last newline dropped", good.substr(0, good.size() - 1), "checksum mismatch", {{"dat776", 123456}}, {}},
        {"checksum cut off", good.substr(0, good.size() - 6), "checksum mismatch", {{"dat776", 123456}}, {}},
        {"tag only", "quillrun-store 1\n", "no checksum line", {}, {}},
        {"last line cut short", "quillrun-store 1\na=1\ndat77", "no checksum line", {{"a", 1}}, {"line 3: cut short"}},
        {"no separator", sealed("a=1\ndat776\nb=2\n"), "bad line", {{"a", 1}, {"b", 2}}, {"line 3: not key=value"}},
        {"not a number", sealed("dat776=12x456\n"), "bad line", {}, {"line 2: value is not a 32-bit integer"}},
        {"out of range", sealed("dat776=2147483648\n"), "bad line", {}, {"line 2: value is not a 32-bit integer"}},
        {"repeated key", sealed("dat776=1\ndat776=2\n"), "bad line", {{"dat776", 1}},
         {"line 3: repeats key \"dat776\""}},
        {"bad escape", sealed("dat%G1=1\nok=3\n"), "bad line", {{"ok", 3}}, {"line 2: bad escape in the key"}},
        {"hand edit without checksum", "quillrun-store 1\nmusic.dat=0\nsound.dat=1\n", "no checksum line",
         {{"music.dat", 0}, {"sound.dat", 1}}, {}},
    };
    int asideNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogSink::clear();
        TempFolder::writeFile(storePath(), c.bytes);
        eng::KeyValueStore store(storePath());
        const std::string aside = storePath() + ".corrupt-" + std::to_string(++asideNumber);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(TempFolder::readFile(aside), c.bytes);
        EXPECT_TRUE(logHas(c.damage)) << eng::LogSink::lines().front();
        EXPECT_TRUE(logHas(aside));
        for (const std::string& line : c.leftOut) EXPECT_TRUE(logHas("left out " + line)) << line;
        // One line for the damage and one for each dropped entry; the "no separator" case gives 1
        // + 1 = 2.
        EXPECT_EQ(eng::LogSink::lines().size(), 1 + c.leftOut.size());

        eng::LogSink::clear();
        eng::KeyValueStore fresh(storePath());
        EXPECT_TRUE(eng::LogSink::lines().empty()) << "sealed again: " << eng::LogSink::lines().front();
        // The salvaging store and the one reading the resealed file must agree. The default -1
        // appears in no case, so a lost key cannot pass as kept.
        for (const eng::KeyValueStore* s : {&store, &fresh}) {
            for (const auto& [key, value] : c.kept) EXPECT_EQ(s->getIntegerForKey(key, -1), value) << key;
        }
        // dat776 may be present only in the cases that list it as kept, so a rejected line must
        // not leave a value behind.
        EXPECT_FALSE(fresh.hasKey("dat776") && !c.kept.count("dat776"));
        // The second store must not have made another aside, which would mean that it found the
        // resealed file damaged too.
        EXPECT_FALSE(fs::exists(storePath() + ".corrupt-" + std::to_string(asideNumber + 1)));
    }
}

// The log names a bounded number of left-out lines, however many there are.
TEST_F(KeyValueStoreTest, AFileOfBadLinesIsLoggedBriefly) {
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "junk\n";
    TempFolder::writeFile(storePath(), sealed(lines));
    eng::KeyValueStore store(storePath());
    EXPECT_LT(eng::LogSink::lines().size(), 30u);
    EXPECT_TRUE(logHas("left out 4980 more lines"));
}

// Whatever stands in the store's place and cannot be read is never written
// over, never blocks and is never read without end: the store plays on in
// memory and says why, once.
TEST_F(KeyValueStoreTest, UnreadableFilesAreLeftAsTheyAre) {
    struct Case {
        const char* name;
        // An ASSERT inside one of these lambdas leaves only the lambda, not the test.
        std::function<void(const std::string& path)> make;
        const char* why;
    } cases[] = {
        {"folder", [](const std::string& path) { fs::create_directory(path); }, "not a regular file"},
        {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"oversized", [](const std::string& path) {
             TempFolder::writeFile(path, "quillrun-store 1\n");
             // Grows the file to one byte past the limit. Its tag is valid, so the size alone is
             // the reason to refuse it.
             fs::resize_file(path, eng::KeyValueStore::kMaxFileBytes + 1); },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, whatever its type. For the symlink this removes the
        // link and not the device behind it.
        fs::remove_all(storePath());
        eng::LogSink::clear();
        c.make(storePath());
        // symlink_status looks at the link itself, so replacing the link with a regular file would
        // show up in the comparison below.
        const fs::file_status before = fs::symlink_status(storePath());
        eng::KeyValueStore store(storePath());
        EXPECT_FALSE(store.savesToDisk());
        EXPECT_TRUE(logHas(c.why)) << eng::LogSink::lines().front();
        store.setIntegerForKey("dat776", 5);
        EXPECT_EQ(store.getIntegerForKey("dat776"), 5) << "plays on in memory";
        // Both flushes fail, but the "not saving over" line must appear exactly once in the log.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(fs::symlink_status(storePath()).type(), before.type());
        EXPECT_FALSE(fs::exists(storePath() + ".corrupt-1"));
        EXPECT_EQ(std::count_if(eng::LogSink::lines().begin(), eng::LogSink::lines().end(),
                                [](const std::string& l) { return l.find("not saving over") != std::string::npos; }),
                  1);
        // Reading the notice uses it up: the first call returns true and the next one false, so a
        // caller can tell the player once.
        EXPECT_TRUE(store.takeOffDiskNotice());
        EXPECT_FALSE(store.takeOffDiskNotice());
    }
    // With the obstacle gone the path is merely absent, which counts as savable and raises no
    // notice.
    fs::remove_all(storePath());
    eng::KeyValueStore readable(storePath());
    EXPECT_TRUE(readable.savesToDisk());
    EXPECT_FALSE(readable.takeOffDiskNotice());
}

TEST_F(KeyValueStoreTest, FlushIntoUnwritableFolderFails) {
    // A plain file where the folder should be: no user, not even root, can
    // create the store below it.
    folder.write("blocker", "x");
    eng::KeyValueStore store(folder.file("blocker") + "/sub/progress.kv");
    store.setIntegerForKey("dat776", 1);
    EXPECT_FALSE(store.flush());
    // The single line comes from the failed flush; a path that cannot exist yet is opened without
    // complaint, like any absent file.
    EXPECT_EQ(eng::LogSink::lines().size(), 1u);
    EXPECT_TRUE(logHas("store: cannot create folder"));
}

// Two folder levels are missing here, so the flush has to create the whole chain and not just the
// last folder.
TEST_F(KeyValueStoreTest, FlushCreatesMissingFolder) {
    eng::KeyValueStore store(folder.file("new/deeper/progress.kv"));
    store.setIntegerForKey("dat776", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(eng::KeyValueStore(folder.file("new/deeper/progress.kv")).getIntegerForKey("dat776"), 4);
}

// The data directory is read when the shared instance is created, not on each call. Changing it
// later has no effect until the instance is reset, so the order is set the directory, reset, then
// get the instance.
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
    // The value was flushed into the first folder, so its absence shows that the new instance
    // loaded from the other one.
    EXPECT_FALSE(eng::KeyValueStore::getInstance().hasKey("where"));
    EXPECT_EQ(eng::KeyValueStore::getInstance().filePath(), other.file("progress.kv"));
}

} // namespace
