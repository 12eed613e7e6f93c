#pragma once

#include <cstddef>
#include <cstdint>

#include "progress/DataManager.h"

namespace testsupport {

// Sets records so that the four totals over both sets are exactly these,
// each flag independent of the others (normal stages first, then Nega).
inline void setStageTotals(DataManager& dm, int clears, int trophies, int gems, int medals) {
    for (int i = 0; i < 2 * DataManager::kStageCount; ++i) {
        std::int32_t record = DataManager::kUnlockedFlag;
        if (i < clears) record += DataManager::kClearedFlag;
        if (i < trophies) record += DataManager::kTrophyFlag;
        if (i < gems) record += DataManager::kGemsFlag;
        if (i < medals) record += DataManager::kMedalFlag;
        auto& states = i < DataManager::kStageCount ? dm.stageState : dm.negaStageState;
        states[static_cast<std::size_t>(i % DataManager::kStageCount)] = record;
    }
}

} // namespace testsupport
