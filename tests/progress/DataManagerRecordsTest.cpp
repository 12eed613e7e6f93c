/*
 * Tests what a clear does to the stage records and what is read back from them: medal times, best
 * times, totals and the latest world. A record is a five-digit number whose digits stand, from the
 * left, for opened, cleared, trophy, gems and medal, so 11010 is a clear with all gems. Normal and
 * Nega stages have separate arrays of 48, indexed world * 8 + stage, and isNega picks the one in
 * hand. Most tests set records in memory and read them at once, while those about clearing also
 * load a second time to prove that the clear was saved.
 */
#include <ostream>
#include <string>

#include "tests/progress/ProgressTest.h"

namespace {

using RecordsTest = ProgressTest;

// Repeated clears of world 1 stage 1: each step's flags and the record after it.
TEST_F(RecordsTest, RepeatedClearsOnlyEverAddFlags) {
    struct Step {
        bool trophy, gems, medal;
        std::int32_t record;
    };
    DataManager& dm = freshProcessLoaded();
    // The flags pile up: a clear without the trophy after 11100 leaves 11100, and gems then make
    // it 11110. The last step earns everything again and changes nothing.
    for (const Step& step : {Step{false, false, false, 11000}, Step{true, false, false, 11100},
                             Step{false, false, false, 11100}, Step{false, true, false, 11110},
                             Step{false, false, true, 11111}, Step{false, false, false, 11111},
                             Step{true, true, true, 11111}}) {
        dm.clearCurrentStage(step.trophy, step.gems, step.medal);
        EXPECT_EQ(dm.stageState[0], step.record);
        // The first clear opened the next stage, and the repeats must neither clear it nor add to
        // it.
        EXPECT_EQ(dm.stageState[1], 10000);
    }
    // Every clear saved.
    EXPECT_EQ(freshProcessLoaded().stageState[0], 11111);
}

// World and stage count from 0, while opens is an index into the whole array: stage 7 of world 0
// is index 7 and opens 8, the first stage of world 1.
struct ClearCase {
    bool nega;
    int world, stage;
    // The record the clear opens, or -1 for none.
    int opens;
};

// GoogleTest finds this by the argument's type and prints it in failure messages.
void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << (c.nega ? "nega " : "normal ") << c.world + 1 << "-" << c.stage + 1;
}

class ClearTest : public ProgressTest, public ::testing::WithParamInterface<ClearCase> {};

// A clear changes its own record and opens the next one of its set, nothing else.
TEST_P(ClearTest, ClearOpensTheNextStageOfItsSetOnly) {
    const ClearCase& c = GetParam();
    DataManager& dm = freshProcessLoaded();
    const int index = c.world * 8 + c.stage;
    auto& states = c.nega ? dm.negaStageState : dm.stageState;
    // The stage is opened by hand, since in a new game only the first one of each set is open.
    states[index] = 10000;
    dm.isNega = c.nega;
    dm.currentWorld = c.world;
    dm.currentStage = c.stage;
    // Taken after the setup, so the expected result differs from it only by what the clear itself
    // may change.
    const StoredProgress before = StoredProgress::of(dm);

    dm.clearCurrentStage(false, true, false);

    StoredProgress expected = before;
    auto& expectedStates = c.nega ? expected.negaStageState : expected.stageState;
    // Opened and cleared with gems, but without trophy or medal.
    expectedStates[index] = 11010;
    if (c.opens >= 0) expectedStates[c.opens] = 10000;
    EXPECT_EQ(StoredProgress::of(dm), expected);
    // The second comparison goes through the disk, so the clear must have saved on its own.
    EXPECT_EQ(StoredProgress::of(freshProcessLoaded()), expected);
}

// Covers a step within a world, steps from one world to the next and the end of each set, where
// there is nothing left to open.
INSTANTIATE_TEST_SUITE_P(LastStages, ClearTest,
                         ::testing::Values(ClearCase{false, 0, 0, 1}, ClearCase{false, 0, 7, 8},
                                           ClearCase{false, 4, 7, 40}, ClearCase{false, 5, 7, -1},
                                           ClearCase{true, 0, 0, 1}, ClearCase{true, 0, 7, 8},
                                           ClearCase{true, 5, 7, -1}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so this
                             // gives NormalWorld1Stage8 where the printer above writes a dash.
                             const ClearCase& c = info.param;
                             return std::string(c.nega ? "Nega" : "Normal") + "World" + std::to_string(c.world + 1) +
                                    "Stage" + std::to_string(c.stage + 1);
                         });

TEST_F(RecordsTest, AnOpenedOrPlayedNextStageIsLeftAlone) {
    DataManager& dm = freshProcessLoaded();
    // The next stage already has a clear, a trophy and a medal; writing 10000 over it would lose
    // them.
    dm.stageState[1] = 11101;
    dm.clearCurrentStage(false, false, false);
    EXPECT_EQ(dm.stageState[1], 11101);
}

TEST_F(RecordsTest, AClearWithNoStageInHandRecordsNothing) {
    DataManager& dm = freshProcessLoaded();
    const StoredProgress before = StoredProgress::of(dm);
    // World 0 stage 8 and world 5 stage -1 would come out as indexes 8 and 39, both inside the
    // array, so world and stage each need their own range check.
    for (auto [world, stage] : {std::pair{6, 0}, std::pair{-1, 0}, std::pair{0, 8}, std::pair{5, -1}}) {
        dm.currentWorld = world;
        dm.currentStage = stage;
        dm.clearCurrentStage(true, true, true);
    }
    // The loop changed the world in hand, which is itself stored, so it is put back before the
    // snapshots are compared.
    dm.currentWorld = 0;
    dm.currentStage = 0;
    EXPECT_EQ(StoredProgress::of(dm), before);
    EXPECT_TRUE(eng::LogSink::contains("clearCurrentStage: no stage at world 7 stage 1; nothing recorded"));
}

TEST_F(RecordsTest, MedalTimesFromBothTablesAnd18SecondsElsewhere) {
    struct Case {
        int world, stage;
        float normal, nega;
    };
    DataManager& dm = freshProcessLoaded();
    // This lookup counts world and stage from 1, so the zeros here are off the table, unlike in
    // the best-time lookup.
    for (const Case& c : {Case{1, 1, 10, 10}, Case{1, 8, 10, 7}, Case{2, 2, 7, 5}, Case{4, 8, 21, 25},
                          Case{6, 1, 6, 6}, Case{6, 8, 21, 60}, Case{0, 1, 18, 18}, Case{7, 1, 18, 18},
                          Case{1, 9, 18, 18}, Case{1, 0, 18, 18}, Case{-1, -1, 18, 18}}) {
        SCOPED_TRACE(std::to_string(c.world) + "-" + std::to_string(c.stage));
        dm.isNega = false;
        EXPECT_FLOAT_EQ(dm.getTargetTimefor(c.world, c.stage), c.normal);
        dm.isNega = true;
        EXPECT_FLOAT_EQ(dm.getTargetTimefor(c.world, c.stage), c.nega);
    }
}

// Row sums of the two medal tables, added up by hand: catches a mistyped cell.
TEST_F(RecordsTest, MedalTableRowsAddUp) {
    // A sum shows one wrong cell, but two errors in a row that cancel each other out would pass.
    const int normalRows[6] = {88, 94, 92, 109, 83, 95};
    const int negaRows[6] = {88, 96, 100, 120, 101, 145};
    DataManager& dm = freshProcessLoaded();
    for (int world = 1; world <= 6; ++world) {
        float normal = 0, nega = 0;
        for (int stage = 1; stage <= 8; ++stage) {
            dm.isNega = false;
            normal += dm.getTargetTimefor(world, stage);
            dm.isNega = true;
            nega += dm.getTargetTimefor(world, stage);
        }
        EXPECT_FLOAT_EQ(normal, static_cast<float>(normalRows[world - 1])) << world;
        EXPECT_FLOAT_EQ(nega, static_cast<float>(negaRows[world - 1])) << world;
    }
}

TEST_F(RecordsTest, BestTimeLookUpReadsTheSetInHand) {
    DataManager& dm = freshProcessLoaded();
    // World and stage count from 0 here, and times are stored in hundredths of a second: the new
    // game's 2000 reads as 20.0.
    EXPECT_FLOAT_EQ(dm.getBestTimefor(3, 4), 20.0f);
    dm.bestTime[3 * 8 + 4] = 1234;
    dm.negaBestTime[3 * 8 + 4] = 987;
    EXPECT_FLOAT_EQ(dm.getBestTimefor(3, 4), 12.34f);
    dm.isNega = true;
    EXPECT_FLOAT_EQ(dm.getBestTimefor(3, 4), 9.87f);
    // World 6 is past the last one, which is 5, and gives the same 20 seconds as a stage not yet
    // played.
    EXPECT_FLOAT_EQ(dm.getBestTimefor(6, 0), 20.0f);
    dm.resetData();
    // A reset stores 2500, not the 2000 of a new game.
    EXPECT_FLOAT_EQ(dm.getBestTimefor(5, 7), 25.0f);
}

// Only a cleared stage has a best time: the stored one of a stage never
// cleared is the store's placeholder.
TEST_F(RecordsTest, OnlyAClearedStageHasABestTime) {
    // Both records belong to index 2 * 8 + 3 = 19. The row with 10111 shows that the clear digit
    // decides and the result digits do not help.
    const struct {
        const char* what;
        bool nega;
        std::int32_t normalRecord, negaRecord;
        int world, stage;
        bool has;
    } cases[] = {
        {"opened, never cleared", false, 10000, 0, 2, 3, false},
        {"cleared", false, 11000, 0, 2, 3, true},
        {"cleared with every result", false, 11111, 0, 2, 3, true},
        {"opened with results but no clear flag", false, 10111, 0, 2, 3, false},
        {"cleared in the other set only", true, 11000, 10000, 2, 3, false},
        {"cleared in the Nega set", true, 0, 11000, 2, 3, true},
        {"no such stage", false, 11000, 11000, 6, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded again for each row, so no record from the row before is left in memory.
        DataManager& dm = freshProcessLoaded();
        dm.isNega = c.nega;
        dm.stageState[2 * 8 + 3] = c.normalRecord;
        dm.negaStageState[2 * 8 + 3] = c.negaRecord;
        EXPECT_EQ(dm.hasBestTimefor(c.world, c.stage), c.has);
    }
}

TEST_F(RecordsTest, TotalsAddOneDigitOfEveryRecord) {
    DataManager& dm = freshProcessLoaded();
    dm.stageState[0] = 11111;
    dm.stageState[1] = 11100;
    dm.stageState[2] = 11010;
    dm.stageState[47] = 11001;
    // Opened but not cleared, so it must not count.
    dm.stageState[3] = 10000;
    dm.negaStageState[0] = 11111;
    dm.negaStageState[47] = 11000;
    EXPECT_EQ(dm.getCurrentTotalClearNormal(), 4);
    EXPECT_EQ(dm.getCurrentTotalClearNega(), 2);
    EXPECT_EQ(dm.getCurrentTotalClear(), 6);
    // The two normal records with a trophy digit and the first Nega one make 3; gems and times
    // come to 3 in the same way, over both sets together.
    EXPECT_EQ(dm.getCurrentTotalTrophy(), 3);
    EXPECT_EQ(dm.getCurrentTotalGem(), 3);
    EXPECT_EQ(dm.getCurrentTotalTime(), 3);

    setTotals(dm, 96, 96, 96, 96);
    // 96 is the most there can be: 48 stages in each of two sets.
    EXPECT_EQ(dm.getCurrentTotalClear(), 96);
    EXPECT_EQ(dm.getCurrentTotalTime(), 96);
}

TEST_F(RecordsTest, LatestWorldFollowsTheClearCountOfItsSet) {
    struct Case {
        int clears, world;
    };
    DataManager& dm = freshProcessLoaded();
    // Eight clears to a world, held at the last one: 7 clears give world 0, 17 give 2, and 48
    // would give 6 but stay at 5.
    for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{17, 2}, Case{40, 5}, Case{47, 5}, Case{48, 5}}) {
        SCOPED_TRACE(c.clears);
        for (int i = 0; i < 48; ++i) {
            dm.stageState[i] = i < c.clears ? 11000 : 0;
            // The Nega set gets the clears the normal one lacks, so a lookup reading the wrong set
            // gives a different answer for nearly every row: 8 clears leave 40 here, which is
            // world 5 against 1.
            dm.negaStageState[i] = i < 48 - c.clears ? 11000 : 0;
        }
        EXPECT_EQ(dm.getLatestWorldNormal(), c.world);
        EXPECT_EQ(dm.getLatestWorldNega(), std::min((48 - c.clears) / 8, 5));
    }
}

} // namespace
