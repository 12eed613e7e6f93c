/*
 * Holds the whole character list as one constant table and turns each row into a CharacterData
 * appended to the caller's vector. The table keeps plain pointers and numbers; strings are made
 * only when appendTo runs. Row order is data: it gives each character its number, and DataManager
 * stores character states and the selected character by index, so a new order would attach old
 * saves to other characters. From the sixth row on the rows go in fives, four asking for one total
 * and the fifth for all four, rising to 96, which is every stage of both sets.
 */
#include "progress/CharacterRoster.h"

#include <array>
#include <cstdint>

namespace {

// One row in a form a constexpr array can hold, which CharacterData with its std::string members
// is not suited to. Rows are filled by position, so the order of the fields here must match the
// order of the values in kRows: the four totals share one type, and swapping two of them would
// compile and quietly change who unlocks when.
struct RosterRow {
    // Points at a string literal, so it stays valid for the whole run. A row left out of kRows
    // would leave null here, and a std::string cannot be built from that.
    const char* name;
    const char* description;
    // A total must reach this number, and 0 drops the condition. Space Dude's row reads 8, 6, 6,
    // 6, so he needs 8 clears, 6 trophies, 6 all-gem stages and 6 medal times together.
    std::int32_t reqClear;
    std::int32_t reqTrophy;
    std::int32_t reqGem;
    // The highest value in the table is 96, equal to 2 sets of 48 stages; a larger number in any
    // of the four totals could never be met.
    std::int32_t reqTime;
    // Kept apart from the colour because black is a real cape colour: Dark Detective has a cape of
    // {0, 0, 0}, the same value many capeless rows carry.
    bool hasCape;
    eng::Color3B capeColor;
};

constexpr bool kCape = true;
constexpr bool kNoCape = false;

// clang-format off
constexpr std::array<RosterRow, CharacterRoster::kSize> kRows = {{
    // name, biography, required clears, trophies, all-gem stages and medal times, cape, cape colour
    {"That Dude",          "Just a nobody.\nJust like you and me.",                                          0,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"Soldier Man",        "Served three tours.\nAll of them were guided bus tours.",                        4,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"Cop Man",            "Arrests jaywalkers.\nHas never once used a crosswalk himself.",                  0,  4,  0,  0, kNoCape, {215, 0, 0}},
    {"Fire Man",           "Puts out fires.\nAlso started most of them. Job security.",                      0,  0,  4,  0, kNoCape, {0, 0, 0}},
    {"London Guard",       "Has not blinked since 1998.\nDoctors are concerned.",                            0,  0,  0,  4, kNoCape, {0, 0, 0}},
    {"Unicorn Man",        "Don't ask. It just happened.",                                                   8,  0,  0,  0, kNoCape, {255, 15, 15}},
    {"Agent Smith",        "Wears sunglasses indoors.\nCalls everyone \"Mister\". Nobody knows why.",        0,  8,  0,  0, kNoCape, {0, 0, 0}},
    {"Air Stewardess",     "Please keep your arms inside the stage\nuntil the jump comes to a full stop.",   0,  0,  8,  0, kNoCape, {215, 0, 0}},
    {"Nurse Girl",         "The doctor will see you now.\nShe has been saying that for three hours.",        0,  0,  0,  8, kNoCape, {0, 0, 0}},
    {"Space Dude",         "Went to space once.\nNow brings it up in every conversation.",                   8,  6,  6,  6, kNoCape, {0, 0, 215}},
    {"Construction Dude",  "Fixes roads.\nMostly by standing next to them.",                                15,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"Ocean Hero",         "Talks to fish.\nThe fish have asked him to stop.",                               0, 15,  0,  0, kNoCape, {0, 0, 0}},
    {"The Dash",           "The fastest man alive.\nStill late to everything.",                              0,  0, 15,  0, kNoCape, {0, 0, 0}},
    {"Roboman",            "Beep boop.\nThat's all. He just likes saying it.",                               0,  0,  0, 15, kNoCape, {0, 0, 0}},
    {"Verdent Arrow",      "Brings a bow to every fight.\nAlso to weddings. And to dinner.",                12, 10, 10, 10, kNoCape, {0, 0, 0}},
    {"Sparrow",            "Flies like a bird.\nLands like a sack of potatoes.",                            20,  0,  0,  0, kCape,   {0, 55, 0}},
    {"Kabam",              "Shouts his own name at every punch.\nThat is the whole superpower.",             0, 20,  0,  0, kCape,   {255, 255, 255}},
    {"The Penaltiser",     "Punishes evildoers.\nAnd people who park across two spaces.",                    0,  0, 20,  0, kNoCape, {0, 0, 0}},
    {"Captain Goodheart",  "Helps old ladies cross the street.\nEven the ones who didn't want to.",          0,  0,  0, 20, kNoCape, {0, 0, 0}},
    {"FE Man",             "His suit is made of pure iron.\nIt rusts every time it rains.",                 18, 15, 15, 15, kNoCape, {0, 0, 0}},
    {"War System",         "A walking arsenal.\nSets off every airport alarm in the world.",                30,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"Hunky Thunder God",  "Great hair and a big hammer.\nThe hair does most of the work.",                  0, 30,  0,  0, kCape,   {225, 55, 55}},
    {"The Bulk",           "Gets stronger when angry.\nGets angry when hungry. Please feed him.",            0,  0, 30,  0, kNoCape, {0, 0, 0}},
    {"Eagle Eye",          "Never misses a shot.\nMisses his bus every single morning.",                     0,  0,  0, 30, kCape,   {255, 175, 255}},
    {"Black Leather Lady", "Squeaks with every step.\nStealth missions are hard.",                          26, 20, 20, 20, kNoCape, {0, 0, 0}},
    {"Arachnida Man",      "Bitten by a spider.\nMostly just itchy since then.",                            42,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"SSGSS Man",          "His hair changes colour when he shouts.\nHairdressers hate him.",                0, 42,  0,  0, kNoCape, {0, 0, 0}},
    {"Veggie Dad",         "Proud warrior. Prouder father.\nHas never once said thank you.",                 0,  0, 42,  0, kNoCape, {0, 0, 0}},
    {"Alien Protector",    "Came from another planet to save us.\nStill can't work the toaster.",            0,  0,  0, 42, kCape,   {230, 230, 245}},
    {"Karate Guy",         "Learned karate by waxing cars.\nHas the cleanest car in town.",                 36, 30, 30, 30, kNoCape, {0, 0, 0}},
    {"Karate Buddy",       "Karate Guy's best friend.\nAlso waxes cars. Less famous for it.",               54,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"China Lady Cop",     "Kicks faster than you can blink.\nHer kicks have kicks.",                        0, 54,  0,  0, kNoCape, {0, 0, 0}},
    {"Murica Fighter",     "Loves freedom, eagles and fireworks.\nMostly the fireworks.",                    0,  0, 54,  0, kNoCape, {0, 0, 0}},
    {"Yoga Master",        "Can stretch his arms across the room.\nStill can't touch his toes.",             0,  0,  0, 54, kNoCape, {0, 0, 0}},
    {"Evil General",       "Wants to rule the world.\nCan't even rule his own calendar.",                   48, 40, 40, 40, kNoCape, {0, 0, 0}},
    {"Titan Killer",       "Fights giants for a living.\nTerrified of ladders.",                            70,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"Ninja Boy",          "Believes in himself.\nLoudly. All the time. Please make it stop.",               0, 70,  0,  0, kNoCape, {0, 0, 0}},
    {"Emo Ninja",          "Writes sad poems between missions.\nNobody has read them. Nobody.",              0,  0, 70,  0, kNoCape, {0, 0, 0}},
    {"Ninja Girl",         "Silent. Deadly. Always on time.\nThe other ninjas could learn from her.",        0,  0,  0, 70, kNoCape, {0, 0, 0}},
    {"Ninja Sensei",       "Taught every ninja in this game.\nShows up three hours late to lessons.",       62, 50, 50, 50, kNoCape, {0, 0, 0}},
    {"Amazon Warrior",     "Raised on an island of warriors.\nStill gets lost in shopping malls.",          85,  0,  0,  0, kNoCape, {0, 0, 0}},
    {"Dark Detective",     "Works only at night.\nHis sleep schedule is a disaster.",                        0, 85,  0,  0, kCape,   {0, 0, 0}},
    {"Over Powered Man",   "Wins every fight with one punch.\nIt's honestly getting a bit boring.",          0,  0, 85,  0, kCape,   {200, 0, 0}},
    {"Silent Protagonist", "...\n...\nHe agrees with everything you say.",                                   0,  0,  0, 85, kNoCape, {0, 0, 0}},
    {"Mr Doh",             "Famous for one word.\nYou already know which one.",                             78, 60, 60, 60, kNoCape, {0, 0, 0}},
    {"Dr Abnormal",        "Master of the mystic arts.\nStill can't find his keys.",                        96,  0,  0,  0, kCape,   {235, 14, 14}},
    {"Undead Badass",      "Died once. It didn't take.\nCame back angrier, with better boots.",              0, 96,  0,  0, kNoCape, {0, 0, 0}},
    {"Destructive Guy",    "Breaks the fourth wall.\nAlso the other three walls. And the floor.",            0,  0, 96,  0, kCape,   {255, 0, 0}},
    {"Verdent Lamp",       "Powered by willpower.\nAnd two AA batteries, just in case.",                     0,  0,  0, 96, kNoCape, {0, 0, 0}},
    {"Alien Hunter",       "Hunts the toughest prey in the galaxy.\nAfraid of small dogs.",                 90, 75, 75, 75, kCape,   {255, 0, 0}},
}};
// clang-format on

} // namespace

// Adds to whatever the vector holds and clears nothing, so a second call on the same vector would
// give 100 records with the numbers 1 to 50 twice. The rule that a number equals the roster index
// plus 1 holds only when the vector comes in empty.
void CharacterRoster::appendTo(std::vector<CharacterData>& roster) {
    // Makes room for all rows at once, so the loop never reallocates or moves records already
    // built.
    roster.reserve(roster.size() + kRows.size());
    std::int32_t number = 1;
    for (const RosterRow& row : kRows) {
        // Arguments follow the constructor's order, not the row's: the number has no column and
        // goes in third, after the two texts. The increment hands over the old value, so row 0
        // becomes number 1 and row 49 number 50.
        roster.emplace_back(row.name, row.description, number++, row.reqClear, row.reqTrophy, row.reqGem,
                            row.reqTime, row.hasCape, row.capeColor);
    }
}
