/*
 * Checks the replay text format from both sides: what a valid text is read into, that a written
 * replay reads back equal, through a string and through a file, and which message a bad text or
 * file gives. The bad texts are a table of parameters, each run as a test of its own against the
 * start of its error. Nothing is played here, so the map names need no map behind them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Replay.h"

using stagetools::Replay;

namespace {

const std::string kHeader = "map w1s3.tmx\nset nega\nchar 7\n";

struct BadReplay {
    // Becomes the test's name once its spaces are underscores, so it may hold only letters, digits
    // and spaces and must differ from the other cases' names.
    const char* what;
    // A string rather than a literal pointer, as many cases are joined from the header and their
    // own lines.
    std::string text;
    // The expected start of the error after the source name.
    std::string error;
};

class ReplayParseErrors : public ::testing::TestWithParam<BadReplay> {};

} // namespace

TEST(Replay, ReadsHeadersEventsAndComments) {
    const std::string text = "# a route with the trophy\n"
                             "map w1s3.tmx   # the map\n"
                             "set nega\n"
                             "\n"
                             "char 7\n"
                             "until 900\n"
                             "0 press right\n"
                             "12 press jump\n"
                             "12 release jump   # same frame is fine\n"
                             "40 release right\n";
    std::string error;
    const std::optional<Replay> replay = Replay::parse(text, "r.txt", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->mapFile, "w1s3.tmx");
    EXPECT_TRUE(replay->nega);
    EXPECT_EQ(replay->character, 7);
    EXPECT_EQ(replay->untilFrame, 900);
    // Events on the same frame keep the order of their lines: the jump is pressed and then
    // released on 12. Blank lines and comments leave no event behind.
    const std::vector<Replay::Event> expected{{0, true, Replay::Control::Right},
                                              {12, true, Replay::Control::Jump},
                                              {12, false, Replay::Control::Jump},
                                              {40, false, Replay::Control::Right}};
    EXPECT_EQ(replay->events, expected);
}

TEST(Replay, WriteThenParseGivesTheSameReplay) {
    Replay replay;
    replay.mapFile = "w2s8.tmx";
    replay.nega = true;
    // The last roster index the parser takes; 50 is refused in the table below.
    replay.character = 49;
    replay.untilFrame = 1200;
    replay.notes = {"found by routesearch", "second note"};
    // Two events share frame 6 and concern different controls, so a writer that sorted or grouped
    // them would not give back the same list.
    replay.events = {{0, true, Replay::Control::Left}, {6, true, Replay::Control::Jump},
                     {6, false, Replay::Control::Left}, {30, false, Replay::Control::Jump}};
    std::string error;
    const std::optional<Replay> back = Replay::parse(replay.write(), "written", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, replay);
    // Writing the parsed replay again must give the same text, which also shows a difference that
    // comparing the two objects might not cover.
    EXPECT_EQ(back->write(), replay.write());

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quillrun-replay-roundtrip.txt";
    ASSERT_TRUE(replay.saveToFile(file.string(), &error)) << error;
    const std::optional<Replay> loaded = Replay::loadFromFile(file.string(), &error);
    // Removed before the assertion below, which leaves the test when it fails and would leave the
    // file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, replay);
}

TEST(Replay, MissingFileSaysWhich) {
    std::string error;
    EXPECT_FALSE(Replay::loadFromFile("no-such-replay.txt", &error));
    EXPECT_EQ(error, "no-such-replay.txt: cannot be read");
    // A folder, or a device that never ends, is no replay either.
    EXPECT_FALSE(Replay::loadFromFile(".", &error));
    // Something that exists but is not a plain file gets a message of its own, apart from the one
    // for a missing file.
    EXPECT_EQ(error, ".: not a file that can be read");
    EXPECT_FALSE(Replay::loadFromFile("/dev/zero", &error));
    EXPECT_EQ(error, "/dev/zero: not a file that can be read");
}

TEST_P(ReplayParseErrors, NamesTheLine) {
    std::string error;
    EXPECT_FALSE(Replay::parse(GetParam().text, "r.txt", &error));
    // Only the start has to match, so a case may give a shortened message. Its text follows the
    // source name's colon: "2: unknown line" is looked for as "r.txt:2: unknown line".
    EXPECT_EQ(error.rfind("r.txt:" + GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayParseErrors,
    ::testing::Values(
        BadReplay{"unknown", "map a.tmx\nspeed 3\n", "2: unknown line \"speed\""},
        BadReplay{"no value", "map\n", "1: \"map\" takes exactly one value"},
        BadReplay{"two values", "map a.tmx b.tmx\n", "1: \"map\" takes exactly one value"},
        BadReplay{"second map", "map a.tmx\nmap b.tmx\n", "2: second \"map\" line"},
        BadReplay{"bad set", "map a.tmx\nset backwards\n", "2: set must be normal or nega"},
        BadReplay{"char too big", "map a.tmx\nset normal\nchar 50\n", "3: char must be a roster index 0..49"},
        BadReplay{"char negative", "map a.tmx\nset normal\nchar -1\n", "3: char must be a roster index"},
        BadReplay{"char not a number", "map a.tmx\nset normal\nchar 1x\n", "3: char must be a roster index"},
        BadReplay{"until zero", kHeader + "until 0\n", "4: until must be a frame number above 0"},
        BadReplay{"until past an hour", kHeader + "until 2147483647\n", "4: until 2147483647 is past 216000"},
        BadReplay{"event past an hour", kHeader + "2147483000 press left\n", "4: frame 2147483000 is past 216000"},
        BadReplay{"event first", "0 press left\nmap a.tmx\n", "1: event before the map, set and char lines"},
        BadReplay{"header after event", kHeader + "5 press left\nuntil 50\n", "5: \"until\" after the first event"},
        BadReplay{"negative frame", kHeader + "-3 press left\n", "4: frame must be a whole number 0 or above"},
        BadReplay{"huge frame", kHeader + "99999999999 press left\n", "4: frame must be a whole number"},
        BadReplay{"bad action", kHeader + "3 tap left\n", "4: expected press or release, not \"tap\""},
        BadReplay{"bad control", kHeader + "3 press up\n", "4: expected left, right or jump, not \"up\""},
        BadReplay{"short event", kHeader + "3 press\n", "4: an event is"},
        BadReplay{"back in time", kHeader + "10 press left\n# note\n9 release left\n",
                  "6: frame 9 comes before the previous event's frame 10"},
        BadReplay{"past until", kHeader + "until 20\n20 press jump\n", "5: frame 20 is not before the until frame"},
        BadReplay{"no map", "set normal\nchar 0\n", " no \"map\" line"},
        BadReplay{"no set", "map a.tmx\nchar 0\n", " no \"set\" line"},
        BadReplay{"no char", "map a.tmx\nset nega\n", " no \"char\" line"}),
    [](const ::testing::TestParamInfo<BadReplay>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "two
        // values" has to become "two_values".
        std::string name = info.param.what;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });
