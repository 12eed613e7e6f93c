#pragma once

#include <vector>

#include "CharacterDesign.h"

namespace art {

// The fifty outfits, in roster order: entry i becomes the images
// "i-player-head.png" ... "i-player-lleg.png". Tweak a look in the table in
// CharacterRoster.cpp; each entry names the character it dresses.
class CharacterRoster final {
public:
    static const std::vector<CharacterDesign>& designs();
};

} // namespace art
