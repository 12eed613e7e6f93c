#pragma once

#include <vector>

#include "progress/CharacterData.h"

// The fixed list of the 50 playable characters, built in code. The
// requirements climb a ladder: runs of four single-total characters (clears,
// trophies, gems, medal times) share one threshold, and every fifth character
// asks for all four totals at once.
class CharacterRoster final {
public:
    static constexpr int kSize = 50;

    // Appends the 50 records, in roster order, numbered from 1.
    static void appendTo(std::vector<CharacterData>& roster);
};
