/*
 * Tests how characters move from locked to announced to seen. The stage totals decide whether a
 * character's condition is met; updateUnlockStates turns a met state of 0 into 1 and returns how
 * many it changed, and setNewCharaToOld later turns 1 into 2. Several tests then load a fresh
 * DataManager to see that the change reached the disk.
 */
#include "tests/progress/ProgressTest.h"

namespace {

using UnlockTest = ProgressTest;

// The count starts at -1 so that the 0 must come from the call. The saves helper itself moves
// controllerPos by 17, so that field is copied over before the whole states are compared.
TEST_F(UnlockTest, NewGameAnnouncesNobodyAndStillSaves) {
    DataManager& dm = freshProcessLoaded();
    for (int i = 0; i < DataManager::kCharacterCount; ++i) EXPECT_EQ(dm.isConditionMetFor(i), i == 0) << i;
    StoredProgress before = StoredProgress::of(dm);
    int count = -1;
    EXPECT_TRUE(saves(dm, [&] { count = dm.updateUnlockStates(); }));
    EXPECT_EQ(count, 0);
    before.controllerPos = dm.controllerPos;
    EXPECT_EQ(StoredProgress::of(dm), before);
}

TEST_F(UnlockTest, FourthClearAnnouncesSoldierManOnce) {
    DataManager& dm = freshProcessLoaded();
    for (int stage = 0; stage < 4; ++stage) {
        dm.currentStage = stage;
        dm.clearCurrentStage(false, false, false);
    }
    EXPECT_EQ(dm.updateUnlockStates(), 1);
    EXPECT_EQ(dm.charState[1], 1);
    EXPECT_EQ(dm.updateUnlockStates(), 0);
    EXPECT_EQ(freshProcessLoaded().charState[1], 1);
}

// The state 10000 on the fourth stage must not count as a clear, or the first update would already
// announce character 1. The full clear then lifts each total from 3 to 4 at once.
TEST_F(UnlockTest, OneFullClearFromThreeOfEachAnnouncesFour) {
    DataManager& dm = freshProcessLoaded();
    for (int i = 0; i < 3; ++i) dm.stageState[i] = 11111;
    dm.stageState[3] = 10000;
    EXPECT_EQ(dm.updateUnlockStates(), 0);
    dm.currentStage = 3;
    dm.clearCurrentStage(true, true, true);
    EXPECT_EQ(dm.updateUnlockStates(), 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dm.charState[i], 1) << i;
    EXPECT_EQ(dm.charState[5], 0);
}

// Every requirement is met exactly at its thresholds and missed one below any of them.
TEST_F(UnlockTest, ThresholdsAreMetExactlyAndMissedOneBelow) {
    DataManager& dm = freshProcessLoaded();
    for (int i = 0; i < DataManager::kCharacterCount; ++i) {
        SCOPED_TRACE(i);
        const CharacterData c = dm.getCharData(i);
        const int req[4] = {c.reqClear, c.reqTrophy, c.reqGem, c.reqTime};
        setTotals(dm, req[0], req[1], req[2], req[3]);
        EXPECT_TRUE(dm.isConditionMetFor(i));
        for (int k = 0; k < 4; ++k) {
            if (req[k] == 0) continue;
            // A new copy each round, so only one total is short at a time. Zero requirements are
            // skipped above because no total lies below them.
            int less[4] = {req[0], req[1], req[2], req[3]};
            --less[k];
            setTotals(dm, less[0], less[1], less[2], less[3]);
            EXPECT_FALSE(dm.isConditionMetFor(i)) << "total " << k;
        }
    }
}

TEST_F(UnlockTest, SpaceDudeNeedsAllFourTotalsTogether) {
    DataManager& dm = freshProcessLoaded();
    setTotals(dm, 8, 5, 6, 6);
    EXPECT_FALSE(dm.isConditionMetFor(9));
    setTotals(dm, 8, 6, 6, 6);
    EXPECT_TRUE(dm.isConditionMetFor(9));
}

// A state lost to a failed check does not lock the character; it is announced again.
TEST_F(UnlockTest, LostStateIsUsableAndAnnouncedAtTheNextClear) {
    DataManager& dm = freshProcessLoaded();
    setTotals(dm, 4, 0, 0, 0);
    dm.charState[1] = 2;
    dm.saveData();
    // This has to come after saveData, which would otherwise write the key again. The next load
    // then drops charState[1] to 0, while the four clears survive and still meet the condition.
    writeStoreKey("dat31015", 1);
    DataManager& next = freshProcessLoaded();
    ASSERT_EQ(next.charState[1], 0);
    EXPECT_TRUE(next.isConditionMetFor(1));
    EXPECT_EQ(next.updateUnlockStates(), 1);
    EXPECT_EQ(next.charState[1], 1);
}

TEST_F(UnlockTest, SetNewCharaToOldMarksOnlyNewOnesAndAlwaysSaves) {
    DataManager& dm = freshProcessLoaded();
    EXPECT_TRUE(saves(dm, [&] { dm.setNewCharaToOld(); }));
    EXPECT_EQ(dm.charState[0], 2);
    EXPECT_EQ(dm.charState[1], 0);

    dm.charState[1] = 1;
    dm.charState[7] = 1;
    dm.setNewCharaToOld();
    EXPECT_EQ(dm.charState[1], 2);
    EXPECT_EQ(dm.charState[7], 2);
    EXPECT_EQ(dm.charState[2], 0);
    EXPECT_EQ(freshProcessLoaded().charState[7], 2);
}

} // namespace
