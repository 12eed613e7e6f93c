/*
 * Builds one character record field by field, moving the two strings in, so a caller that hands
 * over temporaries pays for no second copy; no argument is checked.
 */
#include "progress/CharacterData.h"

#include <utility>

CharacterData::CharacterData(std::string name_, std::string description_, std::int32_t number_,
                             std::int32_t reqClear_, std::int32_t reqTrophy_, std::int32_t reqGem_,
                             std::int32_t reqTime_, bool hasCape_, eng::Color3B capeColor_)
    : name(std::move(name_)),
      description(std::move(description_)),
      number(number_),
      reqClear(reqClear_),
      reqTrophy(reqTrophy_),
      reqGem(reqGem_),
      reqTime(reqTime_),
      hasCape(hasCape_),
      capeColor(capeColor_) {}
