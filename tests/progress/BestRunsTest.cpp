/*
 * Exercises saving, loading and removing the recorded best run of a stage, which has one file for
 * each direction in the folder of the progress store. Every test loads a fresh store before it
 * touches a run file, then judges BestRuns by what it returns, by the files on disk and by the
 * log. Silence counts as much as a message: a run never saved is normal, while a damaged one is
 * reported exactly once. World and stage count from 0 in the calls and from 1 in map names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "progress/BestRuns.h"
#include "progress/RunRecord.h"
#include "tests/progress/ProgressTest.h"

namespace {

// A small best run of world 1 stage 3 as the stage writes one.
RunRecord smallRun(bool nega) {
    // The positions are quarters, which a float holds exactly and two decimals write in full, so a
    // run read back can be compared for plain equality.
    RunRecord run;
    run.mapFile = "w1s3.tmx";
    run.nega = nega;
    run.character = 7;
    run.events = {{0, true, RunRecord::Control::Right}, {3, true, RunRecord::Control::Jump}};
    run.figure = {{1, 100.5f, 160.0f, RunRecord::Pose::RunRight, true},
                  {2, 101.25f, 160.0f, RunRecord::Pose::RunRight, true},
                  {3, 102.0f, 161.75f, RunRecord::Pose::Jump, true}};
    return run;
}

std::string textOf(const std::string& path) {
    // Binary mode keeps newlines untranslated, so comparing two texts compares the bytes on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int bestRunLogLines() {
    int lines = 0;
    // Searching backwards from position 0 can match only at the very start of the line.
    for (const std::string& line : eng::LogSink::lines()) lines += line.rfind("best run:", 0) == 0 ? 1 : 0;
    return lines;
}

class BestRunsTest : public ProgressTest {};

} // namespace

TEST_F(BestRunsTest, SavedRunLoadsBackBesideTheStoreInItsOwnDirection) {
    freshProcessLoaded();
    ASSERT_TRUE(BestRuns::save(smallRun(false), 0, 2, false));
    ASSERT_TRUE(BestRuns::save(smallRun(true), 0, 2, true));
    EXPECT_EQ(std::filesystem::path(BestRuns::fileFor(0, 2, false)).parent_path(),
              std::filesystem::path(storeFile()).parent_path());
    EXPECT_NE(BestRuns::fileFor(0, 2, false), BestRuns::fileFor(0, 2, true));
    // Both directions were saved before either is loaded, so one overwriting the other would show
    // here.
    for (const bool nega : {false, true}) {
        const std::optional<RunRecord> back = BestRuns::load(0, 2, nega);
        ASSERT_TRUE(back) << nega;
        EXPECT_EQ(*back, smallRun(nega));
    }
    EXPECT_FALSE(BestRuns::load(0, 3, false)) << "a stage never cleared has none";
    EXPECT_EQ(bestRunLogLines(), 0) << "and says nothing about it";
}

// Whatever is on disk in place of a best run, the stage gets none and the
// log one line naming the file.
TEST_F(BestRunsTest, DamagedFileGivesNoRunAndOneLogLine) {
    const std::string whole = smallRun(false).write();
    const std::string lastFigure = "figure 3 102.00 161.75 jump right\n";
    // One cut below is measured from this line. If it were not found, npos + 14 would wrap round
    // to 13 and quietly cut the text somewhere else.
    ASSERT_NE(whole.find(lastFigure), std::string::npos);
    // The first row keeps 14 characters of the last figure line and so ends in "figure 3 102.0",
    // which still looks like a number. The row of raw bytes passes its length, because a plain
    // literal would end at its first zero byte.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut in the middle of a figure line", whole.substr(0, whole.find(lastFigure) + 14)},
        {"cut at the end of a line, before \"end\"", whole.substr(0, whole.find("end\n"))},
        {"empty", ""},
        {"not a run at all", std::string("\x7f" "ELF\x01\x02\x00\x00 binary", 16)},
        {"a run of another stage", [&] {
             // Well formed in itself, but it names w2s3 while the stage asked for is w1s3.
             RunRecord other = smallRun(false);
             other.mapFile = "w2s3.tmx";
             return other.write();
         }()},
        {"a run of the other direction", smallRun(true).write()},
        {"a replay without figure frames", "map w1s3.tmx\nset normal\nchar 0\n0 press right\nend\n"},
        {"a position far off any map", [&] {
             std::string text = whole;
             // 9e300 is a valid number in a double but far beyond the largest float, about 3.4e38.
             text.replace(text.find("102.00"), 6, "9e300");
             return text;
         }()},
    };
    freshProcessLoaded();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the load.
        std::ofstream(BestRuns::fileFor(0, 2, false), std::ios::binary | std::ios::trunc) << c.text;
        eng::LogSink::clear();
        EXPECT_FALSE(BestRuns::load(0, 2, false));
        EXPECT_EQ(bestRunLogLines(), 1);
        // With the count above, this shows that the one line about the run is also the only line
        // logged.
        EXPECT_EQ(eng::LogSink::lines().size(), 1u);
    }
}

TEST_F(BestRunsTest, FolderInPlaceOfTheFileGivesNoRunAndOneLogLine) {
    freshProcessLoaded();
    std::filesystem::create_directories(BestRuns::fileFor(5, 7, true));
    eng::LogSink::clear();
    EXPECT_FALSE(BestRuns::load(5, 7, true));
    // Something that exists but cannot be read as a run is reported, unlike a file that is simply
    // not there.
    EXPECT_EQ(bestRunLogLines(), 1);
}

// A run that cannot be put in place (here a folder stands in its way) is
// logged and leaves the store, the best time and the folder as they were.
TEST_F(BestRunsTest, FailedSaveLeavesTheStoreAndNoTemporaryFile) {
    DataManager& dm = freshProcessLoaded();
    dm.bestTime[2] = 812;
    dm.saveData();
    const std::string storeBefore = textOf(storeFile());
    const std::filesystem::path blocker(BestRuns::fileFor(0, 2, false));
    // The folder is given a child, so a plain remove cannot clear it out of the way of the new
    // file.
    std::filesystem::create_directories(blocker / "inside");
    // Counts the entries beside the target; a temporary file left behind by the failed save would
    // raise the number.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(blocker.parent_path()),
                                           std::filesystem::directory_iterator());
    eng::LogSink::clear();
    EXPECT_FALSE(BestRuns::save(smallRun(false), 0, 2, false));
    EXPECT_EQ(bestRunLogLines(), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(blocker.parent_path()),
                            std::filesystem::directory_iterator()),
              filesBefore);
    EXPECT_EQ(textOf(storeFile()), storeBefore);
    // Loads from disk again, so the best time is proved in the store and not just in memory.
    EXPECT_EQ(freshProcessLoaded().bestTime[2], 812);
}

// "Reset data" takes every stage-direction's run with it, and nothing else
// in the folder.
TEST_F(BestRunsTest, ResetRemovesEveryBestRun) {
    DataManager& dm = freshProcessLoaded();
    // Takes in the very first stage and the very last one in both directions, so a removal that
    // stops short at either end is caught.
    const struct {
        int world;
        int stage;
        bool nega;
    } kept[] = {{0, 0, false}, {0, 2, true}, {5, 7, false}, {5, 7, true}};
    for (const auto& k : kept) {
        RunRecord run = smallRun(k.nega);
        char map[48];
        // World 5 stage 7 gives w6s8.tmx. The name has to fit the slot, since load turns down a
        // run of another stage.
        std::snprintf(map, sizeof map, "w%ds%d.tmx", k.world + 1, k.stage + 1);
        run.mapFile = map;
        ASSERT_TRUE(BestRuns::save(run, k.world, k.stage, k.nega));
    }
    const std::string neighbour = (std::filesystem::path(storeFile()).parent_path() / "notes.txt").string();
    std::ofstream(neighbour) << "mine";
    dm.resetData();
    for (const auto& k : kept) {
        EXPECT_FALSE(std::filesystem::exists(BestRuns::fileFor(k.world, k.stage, k.nega)))
            << BestRuns::fileFor(k.world, k.stage, k.nega);
    }
    EXPECT_TRUE(std::filesystem::exists(neighbour));
    EXPECT_TRUE(std::filesystem::exists(storeFile()));
}
