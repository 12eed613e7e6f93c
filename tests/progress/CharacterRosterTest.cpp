/*
 * Holds the character roster to its written-down design: names, capes, unlock requirements and
 * biographies. The expectations are spelled out here by hand and compared with what the
 * DataManager singleton hands out, so a change to the roster has to be made in both places. No
 * progress is played or saved, as the tests only read. Lookups take an index from 0, while the
 * characters' own numbers and the requirement tables below count from 1.
 */
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/progress/ProgressTest.h"

namespace {

using RosterTest = ProgressTest;

// One expected row; its place in the table is the character's index, so rows must not be
// reordered.
struct Look {
    const char* name;
    bool hasCape;
    eng::Color3B capeColor;
};

// Names, capes and cape colours, in roster order.
const Look kLooks[DataManager::kCharacterCount] = {
    {"That Dude", false, {0, 0, 0}},          {"Soldier Man", false, {0, 0, 0}},
    {"Cop Man", false, {215, 0, 0}},          {"Fire Man", false, {0, 0, 0}},
    {"London Guard", false, {0, 0, 0}},       {"Unicorn Man", false, {255, 15, 15}},
    {"Agent Smith", false, {0, 0, 0}},        {"Air Stewardess", false, {215, 0, 0}},
    {"Nurse Girl", false, {0, 0, 0}},         {"Space Dude", false, {0, 0, 215}},
    {"Construction Dude", false, {0, 0, 0}},  {"Ocean Hero", false, {0, 0, 0}},
    {"The Dash", false, {0, 0, 0}},           {"Roboman", false, {0, 0, 0}},
    {"Verdent Arrow", false, {0, 0, 0}},      {"Sparrow", true, {0, 55, 0}},
    {"Kabam", true, {255, 255, 255}},         {"The Penaltiser", false, {0, 0, 0}},
    {"Captain Goodheart", false, {0, 0, 0}},  {"FE Man", false, {0, 0, 0}},
    {"War System", false, {0, 0, 0}},         {"Hunky Thunder God", true, {225, 55, 55}},
    {"The Bulk", false, {0, 0, 0}},           {"Eagle Eye", true, {255, 175, 255}},
    {"Black Leather Lady", false, {0, 0, 0}}, {"Arachnida Man", false, {0, 0, 0}},
    {"SSGSS Man", false, {0, 0, 0}},          {"Veggie Dad", false, {0, 0, 0}},
    {"Alien Protector", true, {230, 230, 245}}, {"Karate Guy", false, {0, 0, 0}},
    {"Karate Buddy", false, {0, 0, 0}},       {"China Lady Cop", false, {0, 0, 0}},
    {"Murica Fighter", false, {0, 0, 0}},     {"Yoga Master", false, {0, 0, 0}},
    {"Evil General", false, {0, 0, 0}},       {"Titan Killer", false, {0, 0, 0}},
    {"Ninja Boy", false, {0, 0, 0}},          {"Emo Ninja", false, {0, 0, 0}},
    {"Ninja Girl", false, {0, 0, 0}},         {"Ninja Sensei", false, {0, 0, 0}},
    {"Amazon Warrior", false, {0, 0, 0}},     {"Dark Detective", true, {0, 0, 0}},
    {"Over Powered Man", true, {200, 0, 0}},  {"Silent Protagonist", false, {0, 0, 0}},
    {"Mr Doh", false, {0, 0, 0}},             {"Dr Abnormal", true, {235, 14, 14}},
    {"Undead Badass", false, {0, 0, 0}},      {"Destructive Guy", true, {255, 0, 0}},
    {"Verdent Lamp", false, {0, 0, 0}},       {"Alien Hunter", true, {255, 0, 0}},
};

// Fixes the order clears, trophies, gems, medal times, on which the expected arrays below depend.
std::array<int, 4> requirementOf(const CharacterData& c) { return {c.reqClear, c.reqTrophy, c.reqGem, c.reqTime}; }

TEST_F(RosterTest, FiftyCharactersWithTheirNamesNumbersAndCapes) {
    const DataManager& dm = DataManager::getInstance();
    // Stops here on a wrong size, because an index past the end gives the first character and
    // would only produce misleading mismatches further on.
    ASSERT_EQ(dm.roster.size(), 50u);
    for (int i = 0; i < DataManager::kCharacterCount; ++i) {
        SCOPED_TRACE(i);
        const CharacterData c = dm.getCharData(i);
        EXPECT_EQ(c.name, kLooks[i].name);
        // Names may be 18 characters at most, a length "Silent Protagonist" reaches exactly.
        EXPECT_LE(c.name.size(), 18u);
        EXPECT_EQ(c.number, i + 1);
        EXPECT_EQ(c.hasCape, kLooks[i].hasCape);
        // Colours are compared even without a cape: character 3 has none but still carries 215, 0,
        // 0, while character 42 wears a black one.
        EXPECT_EQ(c.capeColor, kLooks[i].capeColor);
    }
}

// Runs of four single-total characters (clears, trophies, gems, medal times)
// share one threshold; every fifth character from 10 asks for all four.
TEST_F(RosterTest, RequirementsFollowTheLadder) {
    const DataManager& dm = DataManager::getInstance();
    // Collects every number checked, so that a gap in the hand-written tables below cannot go
    // unnoticed.
    std::set<int> covered;
    EXPECT_EQ(requirementOf(dm.getCharData(0)), (std::array<int, 4>{0, 0, 0, 0}));
    covered.insert(1);

    struct Run {
        int firstNumber, threshold;
    };
    // Run{6, 8} stands for characters 6 to 9, who ask for 8 clears, 8 trophies, 8 gems and 8 medal
    // times in that order, and for nothing else.
    for (const Run& run : {Run{2, 4}, Run{6, 8}, Run{11, 15}, Run{16, 20}, Run{21, 30}, Run{26, 42}, Run{31, 54},
                           Run{36, 70}, Run{41, 85}, Run{46, 96}}) {
        for (int k = 0; k < 4; ++k) {
            const int number = run.firstNumber + k;
            std::array<int, 4> expected{0, 0, 0, 0};
            // The position within the run also picks the total asked for, so k = 2 fills the gem
            // slot.
            expected[static_cast<std::size_t>(k)] = run.threshold;
            EXPECT_EQ(requirementOf(dm.getCharData(number - 1)), expected) << "number " << number;
            covered.insert(number);
        }
    }
    struct Combined {
        int number, clears, others;
    };
    // Combined{10, 8, 6} means that character 10 asks for 8 clears and for 6 each of trophies,
    // gems and medal times.
    for (const Combined& c : {Combined{10, 8, 6}, Combined{15, 12, 10}, Combined{20, 18, 15}, Combined{25, 26, 20},
                              Combined{30, 36, 30}, Combined{35, 48, 40}, Combined{40, 62, 50},
                              Combined{45, 78, 60}, Combined{50, 90, 75}}) {
        EXPECT_EQ(requirementOf(dm.getCharData(c.number - 1)),
                  (std::array<int, 4>{c.clears, c.others, c.others, c.others}))
            << "number " << c.number;
        covered.insert(c.number);
    }
    // 1 first character, 10 runs of 4 and 9 combined ones make 50. A number listed twice would
    // count once in the set and leave the total short.
    EXPECT_EQ(covered.size(), 50u);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline gives no empty last line for a text ending in a newline, so that case needs a check
    // of its own in the test below.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(RosterTest, BiographiesKeepTheirLimits) {
    const DataManager& dm = DataManager::getInstance();
    EXPECT_EQ(dm.getCharData(0).description, "Just a nobody.\nJust like you and me.");
    EXPECT_EQ(dm.getCharData(5).description, "Don't ask. It just happened.");
    std::set<std::string> seen;
    for (const CharacterData& c : dm.roster) {
        SCOPED_TRACE(c.name);
        // Limits for the whole text, newlines included; the limit for a single line is checked
        // separately below.
        EXPECT_GE(c.description.size(), 23u);
        EXPECT_LE(c.description.size(), 119u);
        EXPECT_NE(c.description.back(), '\n');
        const auto lines = linesOf(c.description);
        EXPECT_GE(lines.size(), 1u);
        EXPECT_LE(lines.size(), 3u);
        for (const auto& line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), 69u) << line;
        }
        // insert reports false when the same text is already in the set.
        EXPECT_TRUE(seen.insert(c.description).second) << "repeated biography";
    }
}

TEST_F(RosterTest, AnIndexOffTheRosterGivesTheFirstCharacter) {
    const DataManager& dm = DataManager::getInstance();
    // 50 is the first index past the end, as the last character has index 49.
    for (int index : {-1, 50, 1000}) {
        EXPECT_EQ(dm.getCharData(index).name, "That Dude");
        // The character handed out instead asks for nothing, so the answer no must come from the
        // index and not from that character's requirements.
        EXPECT_FALSE(dm.isConditionMetFor(index));
    }
    // The message mixes two counts: 50 is the index asked for, while character 1 is the number of
    // the one at index 0.
    EXPECT_TRUE(eng::LogSink::contains("getCharData: no character 50; using character 1"));
}

} // namespace
