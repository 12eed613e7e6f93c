// DataManager: the character roster, the requirement test and the two
// character state transitions.

#include "progress/DataManager.h"

#include "engine/core/Log.h"
#include "progress/CharacterRoster.h"

void DataManager::initCharData() {
    roster.clear();
    roster.shrink_to_fit();
    CharacterRoster::appendTo(roster);
}

// Returns a copy, so changes made to it do not reach the roster. A bad index falls back to the
// first entry, which needs initCharData to have filled the roster beforehand.
CharacterData DataManager::getCharData(int index) const {
    if (index < 0 || index >= static_cast<int>(roster.size())) {
        eng::log("getCharData: no character %d; using character 1", index);
        return roster.front();
    }
    return roster[static_cast<std::size_t>(index)];
}

bool DataManager::isConditionMetFor(int index) const {
    // An index outside the roster counts as not met, so updateUnlockStates leaves such a character
    // unannounced.
    if (index < 0 || index >= static_cast<int>(roster.size())) return false;
    const CharacterData& character = roster[static_cast<std::size_t>(index)];
    return getCurrentTotalClear() >= character.reqClear && getCurrentTotalTrophy() >= character.reqTrophy &&
           getCurrentTotalGem() >= character.reqGem && getCurrentTotalTime() >= character.reqTime;
}

int DataManager::updateUnlockStates() {
    int newlyAnnounced = 0;
    for (int i = 0; i < kCharacterCount; ++i) {
        if (charState[i] == kCharacterNotAnnounced && isConditionMetFor(i)) {
            charState[i] = kCharacterNew;
            ++newlyAnnounced;
        }
    }
    // Saves even when nothing was announced.
    saveData();
    return newlyAnnounced;
}

void DataManager::setNewCharaToOld() {
    for (std::int32_t& state : charState) {
        // Characters not yet announced keep their state, so updateUnlockStates can still announce
        // them later.
        if (state == kCharacterNew) state = kCharacterSeen;
    }
    saveData();
}
