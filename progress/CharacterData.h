#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"

// One playable character of the roster: its look, its texts and the totals
// the player needs before it can be chosen. A plain value, copied freely.
class CharacterData final {
public:
    CharacterData(std::string name, std::string description, std::int32_t number, std::int32_t reqClear,
                  std::int32_t reqTrophy, std::int32_t reqGem, std::int32_t reqTime, bool hasCape,
                  eng::Color3B capeColor);

    std::string name;
    // One to three short lines separated by '\n'.
    std::string description;
    // 1-based: the roster index plus 1.
    std::int32_t number;
    // Minimum totals over both world sets; 0 asks for nothing.
    std::int32_t reqClear;
    std::int32_t reqTrophy;
    std::int32_t reqGem;
    std::int32_t reqTime;
    bool hasCape;
    // Read only when hasCape is set.
    eng::Color3B capeColor;
};
