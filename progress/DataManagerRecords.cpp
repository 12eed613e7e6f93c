// DataManager: stage records, best and medal times, totals, latest world.

#include "progress/DataManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// Medal times in whole seconds, by 1-based world (rows) and stage (columns).
constexpr int kNormalMedalTimes[DataManager::kWorldCount][DataManager::kStagesPerWorld] = {
    {10, 9, 10, 7, 8, 17, 17, 10},   //
    {10, 7, 12, 13, 11, 7, 13, 21},  //
    {13, 17, 9, 9, 15, 7, 10, 12},   //
    {14, 14, 8, 9, 10, 18, 15, 21},  //
    {7, 10, 10, 12, 10, 9, 8, 17},   //
    {6, 9, 16, 9, 11, 13, 10, 21},   //
};
// Read as [world - 1][stage - 1]: world 6, stage 8 gives 60 here against 21 in the normal table.
constexpr int kNegaMedalTimes[DataManager::kWorldCount][DataManager::kStagesPerWorld] = {
    {10, 10, 14, 9, 8, 12, 18, 7},   //
    {19, 5, 12, 13, 12, 9, 9, 17},   //
    {16, 21, 10, 10, 18, 7, 7, 11},  //
    {14, 18, 7, 11, 10, 20, 15, 25}, //
    {7, 11, 12, 16, 10, 12, 11, 22}, //
    {6, 9, 13, 18, 13, 15, 11, 60},  //
};
constexpr float kMedalTimeOffTables = 18.0f;

// Takes 0-based numbers and checks each on its own: world 0 with stage 8 would otherwise land on
// index 8, the next world's first record.
bool isStageInRange(int world, int stage) {
    return world >= 0 && world < DataManager::kWorldCount && stage >= 0 && stage < DataManager::kStagesPerWorld;
}

// A result digit of a record: kept once earned, set when earned now.
std::int32_t keptOrEarned(std::int32_t record, std::int32_t flag, bool earnedNow) {
    // The remainder drops the digits above the flag and the division those below: for record
    // 11010, flag 10 gives 11010 % 100 / 10 = 1, and flag 100 gives 11010 % 1000 / 100 = 0.
    const std::int32_t digit = record % (flag * 10) / flag;
    if (digit != 0) return digit;
    return earnedNow ? 1 : 0;
}

} // namespace

void DataManager::clearCurrentStage(bool trophyTaken, bool allGemsTaken, bool medalTimeBeaten) {
    if (!isStageInRange(currentWorld, currentStage)) {
        eng::log("clearCurrentStage: no stage at world %d stage %d; nothing recorded", currentWorld + 1,
                 currentStage + 1);
        return;
    }
    StageArray& states = isNega ? negaStageState : stageState;
    const int index = currentWorld * kStagesPerWorld + currentStage;
    const std::int32_t record = states[index];
    // Rebuilds the record digit by digit. Dividing and multiplying by 10000 keeps only the
    // unlocked digit, cleared is set outright, and the rest go through keptOrEarned: 11100
    // replayed with only the gems taken gives 10000 + 1000 + 100 + 10 = 11110.
    states[index] = record / kUnlockedFlag * kUnlockedFlag + kClearedFlag +
                    keptOrEarned(record, kTrophyFlag, trophyTaken) * kTrophyFlag +
                    keptOrEarned(record, kGemsFlag, allGemsTaken) * kGemsFlag +
                    keptOrEarned(record, kMedalFlag, medalTimeBeaten) * kMedalFlag;
    // Opens the next stage of the same set; the last stage opens nothing.
    if (index + 1 < kStageCount && states[index + 1] == 0) {
        // Reached only for a record of 0, so replaying a stage does not wipe the results of the
        // one after it. The index runs across worlds: clearing index 7 opens index 8, the first
        // stage of the second world.
        states[index + 1] = kUnlockedFlag;
    }
    saveData();
}

float DataManager::getBestTimefor(int world, int stage) const {
    if (!isStageInRange(world, stage)) {
        eng::log("getBestTimefor: no stage at world %d stage %d", world + 1, stage + 1);
        return static_cast<float>(kAbsentBestTime) / 100.0f;
    }
    const StageArray& times = isNega ? negaBestTime : bestTime;
    // Stored hundredths become seconds, so 1875 gives 18.75.
    return static_cast<float>(times[world * kStagesPerWorld + stage]) / 100.0f;
}

bool DataManager::hasBestTimefor(int world, int stage) const {
    if (!isStageInRange(world, stage)) return false;
    const StageArray& states = isNega ? negaStageState : stageState;
    // For a cleared record, 11010 % 10000 / 1000 is 1; for one that is only open, 10000, it is 0.
    return states[world * kStagesPerWorld + stage] % (kClearedFlag * 10) / kClearedFlag != 0;
}

float DataManager::getTargetTimefor(int world, int stage) const {
    if (!isStageInRange(world - 1, stage - 1)) return kMedalTimeOffTables;
    const auto& table = isNega ? kNegaMedalTimes : kNormalMedalTimes;
    return static_cast<float>(table[world - 1][stage - 1]);
}

// Chooses by the argument and not by isNega, so totals over both sets do not depend on the
// direction in hand.
const DataManager::StageArray& DataManager::statesOfSet(bool nega) const {
    return nega ? negaStageState : stageState;
}

// Adds up one digit of every record (each digit is a 0/1 flag).
int DataManager::countFlag(const StageArray& states, std::int32_t flag) {
    int total = 0;
    for (std::int32_t record : states) {
        total += record % (flag * 10) / flag;
    }
    return total;
}

int DataManager::countFlagInBothSets(std::int32_t flag) const {
    return countFlag(statesOfSet(false), flag) + countFlag(statesOfSet(true), flag);
}

int DataManager::getCurrentTotalClearNormal() const { return countFlag(stageState, kClearedFlag); }

int DataManager::getCurrentTotalClearNega() const { return countFlag(negaStageState, kClearedFlag); }

int DataManager::getCurrentTotalClear() const { return countFlagInBothSets(kClearedFlag); }

int DataManager::getCurrentTotalTrophy() const { return countFlagInBothSets(kTrophyFlag); }

int DataManager::getCurrentTotalGem() const { return countFlagInBothSets(kGemsFlag); }

int DataManager::getCurrentTotalTime() const { return countFlagInBothSets(kMedalFlag); }

// Eight clears move on one world: 7 gives 0 and 8 gives 1. All 48 would give 6, past the last
// world, so the result is capped at 5.
int DataManager::latestWorldFor(int clears) { return std::min(clears / kStagesPerWorld, kWorldCount - 1); }

int DataManager::getLatestWorldNormal() const { return latestWorldFor(getCurrentTotalClearNormal()); }

int DataManager::getLatestWorldNega() const { return latestWorldFor(getCurrentTotalClearNega()); }
